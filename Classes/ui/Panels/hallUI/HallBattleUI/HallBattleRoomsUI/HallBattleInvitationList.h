#pragma once
// The list of players whom the owner of a room (or of a team or competition
// match) may invite, one `HallBattleInvitationCell` per player. The owning
// screen places it, feeds it the room's data and asks for one invitation type
// at a time with `getData`; the list talks to the game server only: "1130%d"
// loads the players of a type ({"RT"}), "11304" invites one of them. The last
// load reply to arrive fills the list. Each invitation answer starts that
// player's wait, which the list counts down once a second while any runs.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/component/CommonTableView.h"
#include "engine/base/RefPtr.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleInvitationCell.h"

class HallBattleInvitationList : public CommonTableView {
 public:
  using CellInfo = HallBattleInvitationCell::HallBattleInvitationCellInfo;
  static constexpr int kCellTag = 99999;
  static constexpr const char* kInviteRequest = "11304";
  static constexpr const char* kLoadRequestFormat = "1130%d";
  static constexpr const char* kInviteCompleteEvent = "event_request_invite_complete";
  static constexpr float kTickSeconds = 1.0f;

  static HallBattleInvitationList* create();
  ~HallBattleInvitationList() override;

  // The owners' set-up: vertical, top-down, cells of `cellSize`, as many
  // shown as the view's height holds; committed.
  void initTable(const engine::Size& size, const engine::Size& cellSize);

  void processTableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);
  virtual short getListType() const { return listType_; }
  virtual void setListType(short type) { listType_ = type; }
  virtual int getMapId() const { return mapId_; }
  virtual void setMapId(int mapId) { mapId_ = mapId; }
  virtual int getPeopleLimit() const { return peopleLimit_; }
  virtual void setPeopleLimit(int limit) { peopleLimit_ = limit; }
  virtual bool getCanInvite() const { return canInvite_; }
  virtual void setCanInvite(bool canInvite) { canInvite_ = canInvite; }
  virtual int getOwnerViewId() const { return ownerViewId_; }
  virtual void setOwnerViewId(int viewId) { ownerViewId_ = viewId; }

  // Remembers the type and asks for its players.
  void getData(int type);
  void setRoomType(int roomType) { roomType_ = roomType; }
  int getRoomType() const { return roomType_; }
  void setRoomId(int roomId) { roomId_ = roomId; }
  int getRoomId() const { return roomId_; }
  // Adds `count` to the members, recomputes the fullness and refreshes the cells.
  void setRoomNum(int count);
  int getMemberCount() const { return memberCount_; }
  bool isRoomFull() const { return roomFull_; }
  int getCurrentType() const { return currentType_; }

  // The replies, as the game server's answers reach them.
  void onLoadReply(const std::string& reply);
  void onInviteReply(const std::string& reply);
  // Reapplies every created cell that shows an entry.
  void updateList();
  void openTimeSchedule();
  void timeCount(float dt);

  const std::vector<CellInfo>& getEntries() const { return entries_; }
  const std::vector<engine::RefPtr<HallBattleInvitationCell>>& getCellNodes() const { return cellNodes_; }
  // The "11304" body for the entry, keys in the server's order.
  std::string inviteBody(const CellInfo& entry) const;

 protected:
  HallBattleInvitationList() = default;

 private:
  void assignmentList();
  void applyTo(HallBattleInvitationCell* cell) const;

  std::vector<engine::RefPtr<HallBattleInvitationCell>> cellNodes_;
  std::vector<CellInfo> entries_;
  int roomType_ = 0;
  int roomId_ = 0;
  int memberCount_ = 0;
  bool roomFull_ = false;
  int currentType_ = 0;
  short listType_ = 1;
  int mapId_ = 0;
  int peopleLimit_ = 0;
  bool canInvite_ = true;
  int ownerViewId_ = 0;
  float cellsShown_ = 0.0f;
};
