#pragma once
// The battle against robots (view 67): the player picks a map offered for
// room type 41, fills its seats with robots (side and one of three levels
// each), sees the map's best records from the game server, and starts with
// 30332. Entering the scene asks the hall for a match server for room type
// 41; the match server's room push then gives the player's own seat. Robot
// edits stay on this screen (nothing is sent for them): the player's side may
// never outnumber a non-empty other side, a new robot always joins side 2 at
// the level chosen last, and robot ids grow and are never reused.
#include <cstdint>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/MatchRoomPlayer.h"
#include "ui/Panels/hallUI/HallBattleUI/HallSelectBattleUI/HallSingleBattleRankCellUI.h"

namespace engine {
class Label;
class ListView;
class Sprite;
}  // namespace engine
class ControlButtonBase;
class DropListButton;
class HallSingleBattleCellUI;
class HallTopBar;
class ListNullTip;

class HallSingleBattleUI : public BaseView,
                           public engine::LayoutMemberAssigner,
                           public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "HallSingleBattleUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSingleBattleUI/HallSingleBattleUI.ccbi";
  static constexpr const char* kLayoutX = "ccbi/panel/HallSingleBattleUI/HallSingleBattleUI_X.ccbi";
  static constexpr int kViewId = 67;
  static constexpr int kRobotRoomType = 41;
  static constexpr int kSeatTag = 1;
  static constexpr const char* kRecordsRequest = "11601";

  // A new screen, not pushed; null when its layout cannot be read.
  static HallSingleBattleUI* showUI();

  HallSingleBattleUI();
  ~HallSingleBattleUI() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onEnter() override;
  void onBackClick() override { onReturnButtonClicked(); }

  void initMapData();
  void selectMap(const std::vector<int32_t>& entries);
  void initPlayerList();
  void updatePlayerList();
  void toRequests();
  void showRankInfo();
  void toRequestCheckCFG() {}
  void onStartButtonClicked();
  void onReturnButtonClicked();

  // Match replies and pushes.
  void recvLoginInPveRoom(void* msg, unsigned len);
  void recvInRoom(void* msg, unsigned len);
  void recvOutRoom(void* msg, unsigned len);
  void recvSetPlayerTeam(void* msg, unsigned len);
  void recvMatchToUnitSelect(void* msg, unsigned len);
  void recvSetRobotLevel(void* msg, unsigned len);
  void recvStartSingleGame(void* msg, unsigned len);

  // The seat rows' events, with their records (30326, 30316, 30328).
  void toAddRobot();
  void toChangeTeam(const void* record, size_t length);
  void toRemovePlayer(const void* record, size_t length);
  void toChangeRobotLevel(const void* record, size_t length);

  const std::vector<MatchRoomPlayer>& getSeats() const { return seats_; }
  const std::vector<int32_t>& getMapIds() const { return mapIds_; }
  int32_t getSelectedMapId() const { return selectedMapId_; }
  int16_t getSeatCount() const { return seatCount_; }
  int64_t getNextRobotId() const { return nextRobotId_; }
  int16_t getNextRobotLevel() const { return nextRobotLevel_; }
  const std::vector<HallSingleBattleRankCellUI::HallBattleRankInfo>& getRecords() const { return records_; }
  HallSingleBattleCellUI* getSeatCell(size_t seat) const;
  HallSingleBattleRankCellUI* getRecordCell(size_t row) const;
  DropListButton* getMapDrop() const { return mapDrop_; }
  ControlButtonBase* getStartButton() const { return m_pStartBtn; }
  ListNullTip* getNullTip() const { return m_listNullTip; }
  HallTopBar* getTopBar() const { return m_pHallTopBar; }

 private:
  // A seat taken by `player` in the first empty seat (none: nothing), then redrawn.
  void seatPlayer(const MatchRoomPlayer& player);
  // The seat of `playerId` taken out, the robots behind it moving up, unless
  // the removal breaks the side rule.
  void unseatPlayer(int64_t playerId);
  void setTeam(int64_t playerId, int16_t team);
  void setRobotLevel(int64_t playerId, int16_t level);
  // Clears the seat rows and makes `seatCount_` new ones.
  void makeSeatRows();
  int16_t ownTeam(const std::vector<MatchRoomPlayer>& seats) const;

  engine::Node* m_pListNode = nullptr;
  ControlButtonBase* m_pStartBtn = nullptr;
  HallTopBar* m_pHallTopBar = nullptr;
  engine::Node* m_rankListNode = nullptr;
  engine::Label* m_rankTitle = nullptr;
  ListNullTip* m_listNullTip = nullptr;
  DropListButton* m_pDropBtn = nullptr;
  engine::Node* m_pDropNode = nullptr;
  engine::Sprite* m_mapSprite = nullptr;

  std::vector<MatchRoomPlayer> seats_;
  engine::ListView* seatList_ = nullptr;
  int16_t seatCount_ = 0;
  int roomType_ = kRobotRoomType;
  engine::ListView* recordList_ = nullptr;
  std::vector<HallSingleBattleRankCellUI::HallBattleRankInfo> records_;
  std::vector<int32_t> mapIds_;
  DropListButton* mapDrop_ = nullptr;
  int32_t selectedMapId_ = 0;
  int64_t nextRobotId_ = 1;
  int16_t nextRobotLevel_ = 1;
};

class HallSingleBattleUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
