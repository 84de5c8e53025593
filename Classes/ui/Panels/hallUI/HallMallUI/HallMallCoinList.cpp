/*
 * Fills a table whose cells each carry one offer row, found again by its tag, and turns the
 * table's touch callbacks into the row's down, up and cancel events. The item and coin type set on
 * the list go to each row as it is filled, so they must be set before the rows load.
 */
#include "ui/Panels/hallUI/HallMallUI/HallMallCoinList.h"

#include "engine/touch/Touch.h"
#include "engine/widgets/TableViewCell.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallCoinListCellUI.h"

namespace {

HallMallCoinListCellUI* rowOf(engine::TableViewCell* cell) {
  return cell ? dynamic_cast<HallMallCoinListCellUI*>(cell->getChildByTag(HallMallCoinList::kRowTag)) : nullptr;
}

short rowIndex(const engine::TableViewCell* cell) { return static_cast<short>(cell->getIdx()); }

}  // namespace

HallMallCoinList* HallMallCoinList::create() { return engine::createAutoreleased<HallMallCoinList>(); }

HallMallCoinList::~HallMallCoinList() = default;

void HallMallCoinList::setData(const std::vector<std::vector<std::string>>& rows) {
  setNumOfCells(static_cast<unsigned int>(rows.size()));
}

void HallMallCoinList::onTableViewBeforeTouchEnded(engine::Touch* touch, engine::TouchEvent* event) {
  // Kept because the tap callback receives only the cell, while the row needs the touch position
  // to find the column.
  keptTouch_ = touch;
  CommonTableView::onTableViewBeforeTouchEnded(touch, event);
}

void HallMallCoinList::processTableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
  if (!keptTouch_) return;
  // An unhighlight that comes after the tap would otherwise act as a cancel and stop the row's
  // bounce.
  tapDelivered_ = true;
  if (HallMallCoinListCellUI* row = rowOf(cell)) {
    row->checkTouchInside(keptTouch_.get(), rowIndex(cell), HallMallCoinListCellUI::kTouchUpInside);
  }
}

void HallMallCoinList::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell, engine::Touch* touch) {
  // Each new highlight rearms the cancel that the previous tap switched off.
  tapDelivered_ = false;
  if (HallMallCoinListCellUI* row = rowOf(cell)) {
    row->checkTouchInside(touch, rowIndex(cell), HallMallCoinListCellUI::kTouchDown);
  }
}

void HallMallCoinList::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell, engine::Touch* touch) {
  if (tapDelivered_) return;
  if (HallMallCoinListCellUI* row = rowOf(cell)) {
    row->checkTouchInside(touch, rowIndex(cell), HallMallCoinListCellUI::kTouchCancel);
  }
}

void HallMallCoinList::processTableCell(engine::TableViewCell* cell, ssize_t row) {
  HallMallCoinListCellUI* content = HallMallCoinListCellUI::showUI(getOriginCellSize());
  if (!content) return;
  // The tag is how rowOf finds this content again when the cell is reused or touched.
  content->setTag(kRowTag);
  cell->addChild(content);
  content->setData(static_cast<short>(row), itemType_, coinType_);
}

// A reused cell keeps its row content and only gets new offers.
void HallMallCoinList::processTableCellExist(engine::TableViewCell* cell, ssize_t row) {
  processTableCell_aux(cell, row);
}

void HallMallCoinList::processTableCell_aux(engine::TableViewCell* cell, ssize_t row) {
  if (HallMallCoinListCellUI* content = rowOf(cell)) content->setData(static_cast<short>(row), itemType_, coinType_);
}
