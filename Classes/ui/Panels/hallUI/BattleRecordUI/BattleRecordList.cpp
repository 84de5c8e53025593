/*
 * Shows the stored records as table rows and announces when a reused cell reaches the last one.
 * Records are added first and Refresh then reloads the table, which fills its cells through the
 * two processTableCell methods; both end in processTableCell_aux.
 */
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordList.h"

#include <map>
#include <string>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/widgets/TableViewCell.h"

BattleRecordList* BattleRecordList::create() { return engine::createAutoreleased<BattleRecordList>(); }

uint32_t BattleRecordList::nextListId() {
  // Main thread only; 0 names no list.
  static uint32_t lastId = 0;
  // After 4294967295 the counter wraps to 0, which is skipped, so the next id is 1.
  if (++lastId == 0) ++lastId;
  return lastId;
}

void BattleRecordList::Refresh(int count, long long cursor) {
  if (records_.empty()) {
    setAllowScroll(false);
    setVisible(false);
    return;
  }
  if (cursor == 0) setAllowScroll(true);
  setVisible(true);
  reloadKeepingOffset(static_cast<unsigned int>(count), cursor != 0);
  // The visible count may be a fraction: with 4.5 rows fitting, 4 records stay fixed and 5 scroll.
  setAllowScroll(static_cast<float>(records_.size()) > getNumOfCellsToShow());
}

void BattleRecordList::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  BattleRecordCell* row = BattleRecordCell::showUI(getDefaultCellSize());
  if (!row) return;
  rows_.emplace_back(row);
  // The tag is how processTableCell_aux finds the row again when the cell is reused.
  row->setTag(kRowTag);
  cell->addChild(row);
  processTableCell_aux(cell, index);
}

void BattleRecordList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
  if (records_.empty() || index + 1 != static_cast<ssize_t>(records_.size())) return;
  std::map<std::string, std::string> data{{"type", "0"},
                                          {"time", std::to_string(records_.back().endTime)},
                                          {BattleRecordCell::kListKey, std::to_string(listId_)}};
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(BattleRecordCell::kEvent, &data);
}

void BattleRecordList::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  auto* row = cell ? dynamic_cast<BattleRecordCell*>(cell->getChildByTag(kRowTag)) : nullptr;
  // A stale index leaves the row unchanged instead of reading past the records.
  if (!row || index < 0 || index >= static_cast<ssize_t>(records_.size())) return;
  row->setIndex(static_cast<int>(index));
  row->setListId(listId_);
  row->updateCellData(records_[static_cast<size_t>(index)]);
}
