#pragma once
// The unit assembly screen (view 8): what the unit pack of one unit type
// needs (a drawing and up to four materials) beside what the player holds
// ("20001"), jumps to where a short item is found or bought, and the assemble
// request ("20002"). A confirmed assembly fills the player's units, tells the
// unit screens, plays the chained assembly effect (the materials fly into the
// drawing, lightning, a flash, the unit and its name) and closes the screen
// 2.3 s after the name plate shows.
//
// A pack without materials goes from the drawing straight to the lightning,
// so the chain always ends and the screen closes. One assembly at a time: a
// tap while "20002" is on its way sends nothing (a second one could pay for
// the unit twice and start the chain over the running one); any end of the
// request (answer, refusal, time-out, cut link) lets the next tap send.
#include <array>
#include <string>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/UnitTypeIds.h"
#include "ui/Panels/hallUI/HallBackPackUI/SellItemUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierMaterials.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

namespace engine {
class CustomEvent;
class NineSliceSprite;
class Sprite;
}  // namespace engine
class ControlButtonBase;
class EffectsLayer;

class SoldierAssembleUI : public BaseView,
                          public engine::LayoutMemberAssigner,
                          public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "SoldierAssembleUI";
  static constexpr const char* kLayout = "ccbi/panel/SoldierUI/SoldierAssembleUI.ccbi";
  static constexpr int kViewId = 8;
  static constexpr int kSlotCount = 4;
  static constexpr const char* kCountsRequest = "20001";
  static constexpr const char* kAssembleRequest = "20002";
  static constexpr const char* kSoldierEvent = "event_Update_Soldier";
  static constexpr const char* kUpdateEvent = SellItemUI::kAssembleEvent;
  // The tag of the effect sprite in the drawing slot's parent.
  static constexpr int kEffectTag = 99;
  // The unit type whose assemble button the hall tutorial finds by name.
  static constexpr int kTutorialUnitType = unittype::kFlakTank;
  static constexpr const char* kTutorialButtonName = "guide_soldierAssembleUI_assemble_1_btn";

  // The screen, unpushed.
  static SoldierAssembleUI* showUI();

  SoldierAssembleUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setUnitType(int unitType);
  void updateUI(engine::CustomEvent* event);
  void onAssembleClicked(engine::Object* sender, int controlEvent);
  void onReturnClicked(engine::Object* sender, int controlEvent);
  void onJumpClicked(engine::Object* sender);
  void onHaveMaterialData(const std::string& reply);
  void onAssembleData(const std::string& reply);
  void setMaterialData(int slot, int itemId, int needed);

  // The steps of the assembly effect.
  void assembleEffect();
  void electricEffect();
  void burstLightEffect();
  void technologyLightEffect();
  void cycleLightEffect();
  void getSoldierEffect();

  int getUnitType() const { return unitType_; }
  bool getAllEnough() const { return allEnough_; }

 private:
  void flashSlots();
  void flyMaterials(int count);
  void onMaterialArrived(int index, int count);
  engine::Sprite* effectSprite();
  engine::Node* container(int slot) const;

  int unitType_ = 0;
  soldiermaterials::OwnedCounts ownedCounts_;
  bool allEnough_ = false;
  // One assembly at a time: a second tap before the answer sends nothing
  // (its answer would start the effect chain over the running one).
  GameRequestGate assembleGate_;

  engine::Sprite* soldierImg_ = nullptr;
  engine::Sprite* name_ = nullptr;
  EffectsLayer* drawing_ = nullptr;
  std::array<EffectsLayer*, kSlotCount> parts_{};
  ControlButtonBase* btnAssemble_ = nullptr;
  ControlButtonBase* btnReturn_ = nullptr;
  engine::NineSliceSprite* assembleBox_ = nullptr;
};

class SoldierAssembleUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
