#pragma once
// One seat row of the robot battle screen: the player's own seat (head, sex,
// name, owner mark), a robot (its level list and side drop-down) or an empty
// seat, the first of which offers the add-robot row. The row changes nothing
// itself: its controls fire the screen's events with the same records the
// room rows send to the match server ("event_match_add_robot",
// "event_match_change_team" {30326}, "event_match_remove_player" {30316},
// "event_match_robot_leave" {30328}).
#include <cstdint>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/MatchRoomPlayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class ControlButtonBase;
class DropListButton;
class FilterDropList;
class PlayerHeadUI;

class HallSingleBattleCellUI : public BaseView,
                               public engine::LayoutMemberAssigner,
                               public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "HallSingleBattleCellUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSingleBattleUI/HallSingleBattleCellUI.ccbi";
  static constexpr float kHeight = 110.0f;
  static constexpr const char* kChangeTeamEvent = "event_match_change_team";
  static constexpr const char* kRemovePlayerEvent = "event_match_remove_player";
  static constexpr const char* kRobotLevelEvent = "event_match_robot_leave";
  // The side drop-down's entry that removes the robot.
  static constexpr int kRemoveEntry = 2;
  static constexpr int kRobotLevels = 3;

  // A new row of `size` from its layout; null when the layout cannot be read.
  static HallSingleBattleCellUI* showUI(const engine::Size& size);

  HallSingleBattleCellUI();
  ~HallSingleBattleCellUI() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  // The level list's touch layer lives on the running scene: it goes with the
  // row's leaving, before a scene switch can take the scene down around it.
  void onExit() override;

  void setCellData(const MatchRoomPlayer& player);
  // Only the add-robot row.
  void showAddRobot();
  void onTeamDropDownClicked(int entry);
  void onRobotDropDownClicked(int entry);
  void toTouchButton(engine::Object* sender, int controlEvent);
  // Closes the robot-level list when it is open.
  void toCloseFilterDropList();

  int64_t getPlayerId() const { return playerId_; }
  int16_t getTeam() const { return team_; }
  DropListButton* getTeamDrop() const { return teamDrop_; }
  FilterDropList* getRobotList() const { return robotList_.get(); }
  engine::Node* getPlaceholder() const { return m_pPlaceholder; }
  engine::Node* getAddRobotNode() const { return m_addRobotNode; }
  engine::Node* getRobotRow() const;
  engine::Node* getNameRow() const;
  engine::Label* getNameLabel() const { return m_pName; }
  engine::Sprite* getOwnerMark() const { return m_pHomeowners; }
  engine::Sprite* getCampFlag() const { return m_campFlag; }
  ControlButtonBase* getAddRobotButton() const { return m_addRobotBtn; }

 private:
  engine::Node* m_pPlaceholder = nullptr;
  PlayerHeadUI* m_pHead = nullptr;
  engine::Sprite* m_pSex = nullptr;
  engine::Label* m_pName = nullptr;
  engine::Label* m_pPrepare = nullptr;
  engine::Node* m_pDownBox = nullptr;
  ControlButtonBase* m_addRobotBtn = nullptr;
  engine::Node* m_addRobotNode = nullptr;
  engine::Label* m_pRobot = nullptr;
  engine::Sprite* m_campFlag = nullptr;
  engine::Node* m_robotNameListNode = nullptr;
  engine::Sprite* m_pHomeowners = nullptr;

  engine::RefPtr<FilterDropList> robotList_;
  DropListButton* teamDrop_ = nullptr;
  int64_t playerId_ = 0;
  int16_t team_ = 0;
};

class HallSingleBattleCellUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
