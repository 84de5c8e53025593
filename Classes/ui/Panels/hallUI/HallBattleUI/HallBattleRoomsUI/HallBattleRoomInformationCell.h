#pragma once
// One seat row of the custom room screen: who sits there (head, frame, sex,
// name or the robot's level name, ready mark, owner mark, side flag) or an
// empty seat, with the seat's controls. The side drop-down moves the seat to
// side 1 or 2 and, for the owner on another's seat, holds the "remove" entry;
// a robot seat has a level drop-down; the first empty seat of the owner's
// room offers the add-robot row. The row sends its own requests (30316,
// 30326, 30328) and changes nothing until the room screen shows the answer;
// the add-robot press only fires "event_match_add_robot".
#include <cstdint>

#include "Common/viewCorrelation/BaseView.h"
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
class PlayerHeadUI;

class HallBattleRoomInformationCell : public BaseView,
                                      public engine::LayoutMemberAssigner,
                                      public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "HallBattleRoomInformationCell";
  static constexpr const char* kLayout = "ccbi/panel/HallBattleRoomsUI/HallBattleRoomInformationCell.ccbi";
  static constexpr const char* kAddRobotEvent = "event_match_add_robot";
  static constexpr float kHeight = 110.0f;
  // Entries of the side drop-down: side 1, side 2, remove from the room.
  static constexpr int kRemoveEntry = 2;
  static constexpr int kRobotLevels = 3;

  // A new row of `size` from its layout; null when the layout cannot be read.
  static HallBattleRoomInformationCell* showUI(const engine::Size& size);

  HallBattleRoomInformationCell();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Shows a seat record; the owner id decides which controls the local player gets.
  void setCellData(const MatchRoomPlayer& player, long long ownerId);
  // Only the add-robot row.
  void showAddRobot();
  void onTeamDropDownClicked(int entry);
  void onRobotDropDownClicked(int entry);
  void toTouchButton(engine::Object* sender, int controlEvent);
  void toCloseFilterDropList() {}

  int64_t getPlayerId() const { return playerId_; }
  int16_t getSide() const { return side_; }
  DropListButton* getTeamDrop() const { return teamDrop_; }
  DropListButton* getRobotDrop() const { return robotDrop_; }
  engine::Node* getPlaceholder() const { return m_pPlaceholder; }
  engine::Node* getPlayerNode() const { return m_playerNode; }
  engine::Node* getPlayerNameNode() const { return m_playerNameNode; }
  engine::Label* getNameLabel() const { return m_pName; }
  engine::Node* getStatusNode() const { return m_statusNode; }
  engine::Sprite* getOwnerMark() const { return m_pHomeowners; }
  engine::Sprite* getCampFlag() const { return m_campFlag; }
  engine::Node* getRobotNameListNode() const { return m_robotNameListNode; }
  engine::Node* getAddRobotNode() const { return m_addRobotNode; }
  ControlButtonBase* getAddRobotButton() const { return m_addRobotBtn; }

 private:
  DropListButton* makeDrop(engine::Node* holder, float titleOffset);

  engine::Node* m_pPlaceholder = nullptr;
  engine::Node* m_playerNode = nullptr;
  PlayerHeadUI* m_pHead = nullptr;
  engine::Sprite* m_pSex = nullptr;
  engine::Node* m_playerNameNode = nullptr;
  engine::Label* m_pName = nullptr;
  engine::Node* m_statusNode = nullptr;
  engine::Label* m_pPrepare = nullptr;
  engine::Sprite* m_pHomeowners = nullptr;
  engine::Sprite* m_campFlag = nullptr;
  engine::Node* m_pDownBox = nullptr;
  engine::Node* m_robotNameListNode = nullptr;
  engine::Node* m_addRobotNode = nullptr;
  ControlButtonBase* m_addRobotBtn = nullptr;
  engine::Label* m_pRobot = nullptr;

  DropListButton* teamDrop_ = nullptr;
  DropListButton* robotDrop_ = nullptr;
  int64_t playerId_ = 0;
  int16_t side_ = 0;
};

class HallBattleRoomInformationCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
