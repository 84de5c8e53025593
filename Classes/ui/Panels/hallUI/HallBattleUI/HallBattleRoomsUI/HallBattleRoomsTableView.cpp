/*
 * Fills each table row with two room cells side by side and turns a touch on a row into a selected
 * room. A new row gets its cells in processTableCell, a reused row keeps the ones it has, and both
 * paths end in processTableCell_aux, which hands each cell its room index. For a touch, the end
 * point must be stored by onTableViewBeforeTouchEnded before processTableCellTouched runs, because
 * the table reports the row and not the half that was hit.
 */
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomsTableView.h"

#include "engine/touch/Touch.h"
#include "engine/widgets/TableViewCell.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/BattleRoomsTableViewDelegate.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomsLiseCell.h"

HallBattleRoomsTableView* HallBattleRoomsTableView::create() {
  return engine::createAutoreleased<HallBattleRoomsTableView>();
}

void HallBattleRoomsTableView::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  const engine::Size row = tableCellSizeForIndex(getMainTableView(), index);
  // A row 1000 wide with a gap of 20 gives two cells of 490, the right one starting at 510.
  const engine::Size half((row.width - cellGap_.x) / 2.0f, row.height - cellGap_.y);
  const int tags[] = {kLeftCellTag, kRightCellTag};
  for (int side = 0; side < 2; ++side) {
    HallBattleRoomsLiseCell* room = HallBattleRoomsLiseCell::showUI(half);
    // A side whose layout cannot be read stays empty; the casts in processTableCell_aux and
    // processTableCellTouched skip it.
    if (!room) continue;
    room->setTag(tags[side]);
    room->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    room->setPosition(engine::Vec2(side == 0 ? 0.0f : half.width + cellGap_.x, 0.0f));
    cell->addChild(room);
    cells_.emplace_back(room);
  }
  processTableCell_aux(cell, index);
}

void HallBattleRoomsTableView::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
}

void HallBattleRoomsTableView::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  // Row 2 shows rooms 4 and 5. With five rooms, index 5 does not exist and the right cell hides
  // itself.
  const int first = static_cast<int>(index) * 2;
  if (auto* left = dynamic_cast<HallBattleRoomsLiseCell*>(cell->getChildByTag(kLeftCellTag))) {
    left->setCellDataWithIndex(first);
  }
  if (auto* right = dynamic_cast<HallBattleRoomsLiseCell*>(cell->getChildByTag(kRightCellTag))) {
    right->setCellDataWithIndex(first + 1);
  }
}

void HallBattleRoomsTableView::processTableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
  if (cell) {
    for (int tag : {kLeftCellTag, kRightCellTag}) {
      auto* room = dynamic_cast<HallBattleRoomsLiseCell*>(cell->getChildByTag(tag));
      // A hidden cell still has a bounding box, so without this test the blank half of the last
      // row could be selected.
      if (!room || !room->isVisible() || !room->getParent()) continue;
      // The stored point is in world space while the bounding box is in the parent's space.
      const engine::Vec2 point = room->getParent()->convertToNodeSpace(lastEnded_);
      if (!room->getBoundingBox().containsPoint(point)) continue;
      // Clearing all cells first keeps the selection to one room, even when the earlier one sits
      // in another row.
      unselectedAllCell();
      room->setSelected(true);
      if (delegate_) delegate_->onTouchCell(room->getInfoIndex());
      break;
    }
  }
  reportTouch();
}

bool HallBattleRoomsTableView::onTableViewTouchBegan(engine::Touch* touch, engine::TouchEvent* event) {
  const bool taken = CommonTableView::onTableViewTouchBegan(touch, event);
  reportTouch();
  return taken;
}

void HallBattleRoomsTableView::onTableViewTouchMoved(engine::Touch* touch, engine::TouchEvent* event) {
  CommonTableView::onTableViewTouchMoved(touch, event);
  reportTouch();
}

void HallBattleRoomsTableView::onTableViewBeforeTouchEnded(engine::Touch* touch, engine::TouchEvent* event) {
  CommonTableView::onTableViewBeforeTouchEnded(touch, event);
  if (touch) lastEnded_ = touch->getLocation();
}

void HallBattleRoomsTableView::unselectedAllCell() {
  for (const engine::RefPtr<HallBattleRoomsLiseCell>& room : cells_) room->setSelected(false);
}

void HallBattleRoomsTableView::reportTouch() {
  if (delegate_) delegate_->touchCell();
}
