#pragma once
// The room list's table: two room cells a row (tags 123456 left, 123457
// right), room 2 x row on the left and 2 x row + 1 on the right. A touch on a
// visible cell selects it alone and tells the delegate its room; every touch
// on the list tells the delegate too.
#include <vector>

#include "Common/component/CommonTableView.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"

class BattleRoomsTableViewDelegate;
class HallBattleRoomsLiseCell;

class HallBattleRoomsTableView : public CommonTableView {
 public:
  static constexpr int kLeftCellTag = 123456;
  static constexpr int kRightCellTag = 123457;

  static HallBattleRoomsTableView* create();

  void processTableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);

  bool onTableViewTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTableViewTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTableViewBeforeTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

  // `setSelected(false)` on every room cell made so far.
  void unselectedAllCell();
  void setBattleRoomsTableViewDelegate(BattleRoomsTableViewDelegate* delegate) { delegate_ = delegate; }
  BattleRoomsTableViewDelegate* getBattleRoomsTableViewDelegate() const { return delegate_; }
  const engine::Vec2& getCellGap() const { return cellGap_; }
  void setCellGap(const engine::Vec2& gap) { cellGap_ = gap; }
  const std::vector<engine::RefPtr<HallBattleRoomsLiseCell>>& getRoomCells() const { return cells_; }

 private:
  void reportTouch();

  engine::Vec2 cellGap_;
  BattleRoomsTableViewDelegate* delegate_ = nullptr;
  // Where the last touch that ended on the table was (world).
  engine::Vec2 lastEnded_;
  std::vector<engine::RefPtr<HallBattleRoomsLiseCell>> cells_;
};
