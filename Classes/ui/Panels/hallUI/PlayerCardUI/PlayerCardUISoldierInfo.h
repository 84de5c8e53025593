#pragma once
// The units tab of the player card: the player's units as a grid of unit
// cards (icon, name, type badge), asked of the game server on every selection
// of the tab ("10404" {"PID", "SID"}; the reply's "L" lists unit ids as
// decimal texts, in the order shown).
#include <cstdint>
#include <string>
#include <vector>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/ItemData.h"

class PlayerCardUISoldierList;

class PlayerCardUISoldierInfo : public BaseView,
                                public engine::LayoutMemberAssigner,
                                public engine::LayoutNodeLoadedListener,
                                public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "PlayerCardUISoldierInfo";
  static constexpr const char* kLayout = "ccbi/panel/PlayerCardUI/PlayerCardUISoldierInfo.ccbi";
  static constexpr const char* kRequest = "10404";
  static constexpr float kCellWidth = 330.0f;
  static constexpr float kCellHeight = 420.0f;
  static constexpr float kRowSpacing = 35.0f;

  static PlayerCardUISoldierInfo* showUI(long long playerId, int serverId, const engine::Size& size);
  // The unit ids of a "10404" reply in order: each text's leading decimal
  // number (0 without one); none without a "data" object holding "L".
  static std::vector<int32_t> readUnitIds(const std::string& reply);
  // Columns of 330 in the width, at least one, and the free width shared by
  // the gaps between them (0 with one column).
  static int columnsFor(float width);
  static float columnGapFor(float width, int columns);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  // Sends "10404".
  void onSwitchToMySelf(TabEvent* event) override;
  void onUnitsReply(const std::string& reply);

  const std::vector<ItemData>& getUnitItems() const { return unitItems_; }
  PlayerCardUISoldierList* getSoldierList() const { return soldierList_; }

 private:
  long long playerId_ = 0;
  int serverId_ = 0;
  engine::Node* contentNode_ = nullptr;
  std::vector<ItemData> unitItems_;
  PlayerCardUISoldierList* soldierList_ = nullptr;
};

class PlayerCardUISoldierInfoLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
