#pragma once
// The private tab's list of conversation partners, one HallChatFriendCell a
// row (the child of tag 1000 of its table cell). The rows show the tab's
// partner entries, read through the tab; the list writes only their
// selected and unread flags. It keeps which partner is selected across
// reloads (a reload selects it again, or the first row when it is gone) and
// tells the tab each selection with the previous and the new partner id.
//
// Main thread only.
#include <cstdint>
#include <functional>

#include "Common/component/CommonTableView.h"
#include "info/FriendInfo.h"

class HallChatPlayerUI;

class HallChatFriendList : public CommonTableView {
 public:
  using FriendInfo = ::FriendInfo;
  using TouchCallFun = std::function<void(int64_t previousId, int64_t newId)>;

  static constexpr int kCellTag = 1000;
  static constexpr float kRowWidth = 392.0f;
  static constexpr float kRowHeight = 128.0f;

  static HallChatFriendList* create();
  bool init() override;

  void setDataBase(HallChatPlayerUI* tab) { dataBase_ = tab; }
  void setTouchCallFun(TouchCallFun callback) { touchCallback_ = std::move(callback); }
  int64_t getLastPlayerId() const { return lastPlayerId_; }

  // Rows for the tab's entries, the reading place kept, the selected partner selected again.
  void refresh();
  // Selects the partner as a tap on its row would; the first row for an
  // unlisted id; (-1, -1) to the callback for an empty list.
  void select(int64_t playerId);
  // Fills the partner's row again when it is loaded.
  void refreshOne(int64_t playerId);

  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);
  void processTableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell, engine::Touch* touch) override;

 protected:
  HallChatFriendList() = default;

 private:
  size_t entryCount() const;
  engine::TableViewCell* loadedCell(ssize_t index) const;

  HallChatPlayerUI* dataBase_ = nullptr;
  TouchCallFun touchCallback_;
  int64_t lastPlayerId_ = -1;
};
