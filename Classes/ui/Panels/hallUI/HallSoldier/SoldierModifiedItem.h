#pragma once
// One refit attribute row of the unit refit screen: the bonus, the two
// material costs beside the player's counts, and the refit button ("10405"),
// or the completion mark once the attribute is refitted. The refit layout
// holds three; the popup manager's loader library makes them, and each row
// reads its own content ("SoldierUpgradeItem.ccbi") as it is loaded.
//
// One refit at a time: a press while "10405" is on its way sends nothing (a
// second one could pay for the attribute twice); any end of the request lets
// the next press send, and an attribute refitted already sends nothing.
#include <string>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/HaveSoldierInfo.h"
#include "ui/Panels/hallUI/HallBackPackUI/SellItemUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierMaterials.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class ControlButtonBase;
class EffectsLayer;

class SoldierModifiedItem : public BaseView,
                            public engine::LayoutMemberAssigner,
                            public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "SoldierModifiedItem";
  static constexpr const char* kLayout = "ccbi/panel/SoldierUI/SoldierUpgradeItem.ccbi";
  static constexpr const char* kRefitRequest = "10405";
  static constexpr const char* kModifiedEvent = SellItemUI::kModifiedEvent;

  // Registers the row's class with the layout reader, once per process.
  static void installLoader();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setData(int unitType, int skinId, HaveSoldierInfo::ModifiedAttribute attribute,
               soldiermaterials::OwnedCounts ownedCounts);
  void setMaterialData(EffectsLayer* slot, int itemId, int needed);
  void onModifiedClicked(engine::Object* sender, int controlEvent);
  void onJumpClicked(engine::Object* sender);
  void onModifiedAttributeData(const std::string& reply);

  bool getMaterialsEnough() const { return materialsEnough_; }

 private:
  void readContent();

  int unitType_ = 0;
  int skinId_ = 0;
  HaveSoldierInfo::ModifiedAttribute attribute_;
  soldiermaterials::OwnedCounts ownedCounts_;
  bool materialsEnough_ = false;
  bool contentRead_ = false;
  // One refit at a time: a second press before the answer sends nothing.
  GameRequestGate refitGate_;

  EffectsLayer* itemOne_ = nullptr;
  EffectsLayer* itemTwo_ = nullptr;
  engine::Label* title_ = nullptr;
  engine::Label* effectLabel_ = nullptr;
  engine::Label* effect_ = nullptr;
  ControlButtonBase* btnModified_ = nullptr;
  engine::Sprite* complete_ = nullptr;
};

class SoldierModifiedItemLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
