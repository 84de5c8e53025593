#pragma once
// The unit refit screen (view 9): the unit's skins in a horizontal list, the
// refit rows of the selected skin with the progress, or the bonuses of a
// completed skin, and on leaving the chosen skin stored on the game server
// ("10406") when it is usable and not the one in use.
//
// Whether a skin is usable is worked out on every selection: the plain look
// (skin 0) is, a skin not open for refit is not, an open skin is once every
// attribute is refitted. So leaving never stores a skin that was not checked.
#include <array>
#include <string>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/HallBackPackUI/SellItemUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierMaterials.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

namespace engine {
class CustomEvent;
class Label;
class Sprite;
}  // namespace engine
class ControlButtonBase;
class ModifiedSkinList;
class SoldierModifiedItem;

class SoldierModifiedUI : public BaseView,
                          public engine::LayoutMemberAssigner,
                          public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "SoldierModifiedUI";
  static constexpr const char* kLayout = "ccbi/panel/SoldierUI/SoldierModifiedUI.ccbi";
  static constexpr int kViewId = 9;
  static constexpr int kRows = 3;
  static constexpr int kBonusLines = 5;
  static constexpr const char* kCountsRequest = "10603";
  static constexpr const char* kSkinRequest = "10406";
  static constexpr const char* kSkinEvent = "event_SoldierSkin";
  static constexpr const char* kUpdateEvent = SellItemUI::kModifiedEvent;

  static SoldierModifiedUI* showUI();

  SoldierModifiedUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setUnitType(int unitType);
  void updateUI(engine::CustomEvent* event);
  void onHaveMaterialData(const std::string& reply);
  void setSkinInfo(engine::Object* skin);
  void onReturnClicked(engine::Object* sender, int controlEvent);

  int getUnitType() const { return unitType_; }
  int getSelectedSkin() const { return selectedSkin_; }
  bool getSkinUsable() const { return skinUsable_; }
  ModifiedSkinList* getSkinList() const { return skinList_; }

 private:
  int unitType_ = 0;
  int selectedSkin_ = 0;
  soldiermaterials::OwnedCounts ownedCounts_;
  bool skinUsable_ = false;
  ModifiedSkinList* skinList_ = nullptr;
  // The skin goes out once at a time: a second press on the return button
  // before the answer sends nothing; after any end of the request (a
  // refusal, a time-out, a cut link) it may be sent again.
  GameRequestGate skinGate_;

  engine::Sprite* soldierImg_ = nullptr;
  engine::Sprite* name_ = nullptr;
  ControlButtonBase* btnReturn_ = nullptr;
  engine::Label* instructions_ = nullptr;
  engine::Label* refitLabel_ = nullptr;
  engine::Node* skinNode_ = nullptr;
  engine::Node* completeNode_ = nullptr;
  engine::Label* modificationTitle_ = nullptr;
  std::array<SoldierModifiedItem*, kRows> rows_{};
  std::array<engine::Label*, kBonusLines> bonusLines_{};
};

class SoldierModifiedUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
