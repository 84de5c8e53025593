#pragma once
// The battle statistics tab of the player card: the player's totals of
// battles and wins and one panel each for room classes 10 and 30 (class
// name, wins, an integer win rate with a ring filled to it, MVP count). Each
// selection of the tab asks the game server again ("10304" {"PID", "SID"}).
#include <cstdint>
#include <string>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/RoomTypes.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class HallBattleInfoCell : public BaseView,
                           public engine::LayoutMemberAssigner,
                           public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "HallBattleInfoCell";
  static constexpr const char* kLayout = "ccbi/panel/PlayerCardUI/HallBattleInfoCell.ccbi";
  static constexpr const char* kSheet = "panel/playercardui.plist";

  // One room class's numbers: battles (the divisor of the rate), wins, MVP awards.
  struct HallBattleInfoCellData {
    int32_t battleCount = 0;
    int32_t winCount = 0;
    int32_t mvpCount = 0;
  };

  static HallBattleInfoCell* showUI(E_ROOM_CLASS roomClass);
  // Wins × 100 / battles truncated; 0 without battles.
  static int32_t winRate(const HallBattleInfoCellData& data);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node*, const engine::NodeLoader*) override {}
  E_ROOM_CLASS getBattleType() const { return battleType_; }
  void setBattleType(E_ROOM_CLASS roomClass) { battleType_ = roomClass; }
  void setCellData(HallBattleInfoCellData data);

  engine::Node* getApertureNode() const { return m_apertureNode; }

 private:
  E_ROOM_CLASS battleType_ = E_ROOM_CLASS_10;
  engine::Sprite* m_mvpSprite = nullptr;
  engine::Label* m_winningRate = nullptr;
  engine::Label* m_battleName = nullptr;
  engine::Label* m_battleTimes = nullptr;
  engine::Label* m_mvpTimes = nullptr;
  engine::Sprite* m_cellBg = nullptr;
  engine::Node* m_apertureNode = nullptr;
};

class HallBattleInfoUI : public BaseView,
                         public engine::LayoutMemberAssigner,
                         public TabViewCenterCellListener,
                         public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "HallBattleInfoUI";
  static constexpr const char* kLayout = "ccbi/panel/PlayerCardUI/HallBattleInfoUI.ccbi";
  static constexpr const char* kRequest = "10304";
  static constexpr int kPanelTag = 100;

  // What a "10304" reply holds: the totals ("T", "W", 0 when missing) of a
  // reply with a "data" object, and each class array of "L" that is present.
  struct BattleInfoReply {
    bool hasData = false;
    int32_t battles = 0;
    int32_t wins = 0;
    bool has10 = false;
    bool has30 = false;
    HallBattleInfoCell::HallBattleInfoCellData class10;
    HallBattleInfoCell::HallBattleInfoCellData class30;
  };

  static HallBattleInfoUI* showUI(long long playerId, int serverId, const engine::Size& size);
  // A class array shorter than three numbers reads the missing ones as 0.
  static BattleInfoReply readBattleInfo(const std::string& reply);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  // Sends "10304".
  void onSwitchToMySelf(TabEvent* event) override;
  void onRequestBattleInfo(const std::string& reply);

  // The panel of room class 10 (left) or 30 (right).
  HallBattleInfoCell* getPanel(E_ROOM_CLASS roomClass) const;

 private:
  long long playerId_ = 0;
  int serverId_ = 0;
  engine::Label* m_battleTimesValue = nullptr;
  engine::Label* m_battleTimesLabel = nullptr;
  engine::Label* m_winTimesValue = nullptr;
  engine::Label* m_winTimesLabel = nullptr;
  engine::Node* m_leftBattleInfo = nullptr;
  engine::Node* m_rightBattleInfo = nullptr;
};

class HallBattleInfoUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

class HallBattleInfoCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
