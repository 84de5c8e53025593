#pragma once
// The world tab's list of chat rooms, two rooms to a row (each row a
// HallChatRoomCell, the cell of tag 1000 of its table cell). A tap on a
// shown room calls the touch function with the highlighted room's id and the
// tapped one's, then highlights the tapped room.
//
// Main thread only.
#include <functional>
#include <vector>

#include "Common/component/CommonTableView.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"

class HallChatRoomList : public CommonTableView {
 public:
  static constexpr int kCellTag = 1000;
  using TouchCallFun = std::function<void(int32_t previousId, int32_t newId)>;

  static HallChatRoomList* create();
  bool init() override;

  void setData(const std::vector<ChatWorldListener::RoomInfo>& rooms) { rooms_ = rooms; }
  void setId(int32_t id) { lastId_ = id; }
  virtual int32_t getLastId() const { return lastId_; }
  void setTouchCallFun(TouchCallFun callback) { touchCallback_ = std::move(callback); }
  // Rows for the rooms (two a row, the last maybe one), drawn again.
  void refresh();
  const std::vector<ChatWorldListener::RoomInfo>& getRooms() const { return rooms_; }

  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);
  void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell, engine::Touch* touch) override;

 protected:
  HallChatRoomList() = default;

 private:
  size_t rowCount() const { return (rooms_.size() + 1) / 2; }

  std::vector<ChatWorldListener::RoomInfo> rooms_;
  int32_t lastId_ = -1;
  TouchCallFun touchCallback_;
};
