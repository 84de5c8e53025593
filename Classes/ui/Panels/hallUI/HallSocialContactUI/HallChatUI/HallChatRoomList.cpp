/*
 * Maps a flat vector of rooms onto table rows of two and turns a tap on a row back into a room.
 * Rows are drawn from rooms_ and lastId_, so both are set before refresh. Filling and tapping
 * share one index rule: room = row * 2 + slot.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatRoomList.h"

#include "engine/widgets/TableViewCell.h"
#include "network/SoundManager.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatRoomCell.h"

HallChatRoomList* HallChatRoomList::create() {
  auto* list = new HallChatRoomList();
  if (!list->init()) {
    list->release();
    return nullptr;
  }
  list->autorelease();
  return list;
}

bool HallChatRoomList::init() {
  CommonTableView::init();
  return true;
}

void HallChatRoomList::refresh() {
  setNumOfCells(static_cast<unsigned int>(rowCount()));
  setSettingDirty(true);
  commitSettings();
}

void HallChatRoomList::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  // The row view is built when the table cell has none yet and is reused afterwards; filling it is
  // left to processTableCell_aux.
  if (!dynamic_cast<HallChatRoomCell*>(cell->getChildByTag(kCellTag))) {
    if (HallChatRoomCell* row = HallChatRoomCell::showUI(getViewSize())) {
      row->setTag(kCellTag);
      cell->addChild(row);
    }
  }
  processTableCell_aux(cell, index);
}

void HallChatRoomList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
}

void HallChatRoomList::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  auto* row = dynamic_cast<HallChatRoomCell*>(cell->getChildByTag(kCellTag));
  if (!row || index < 0 || static_cast<size_t>(index) >= rowCount()) return;
  const size_t first = static_cast<size_t>(index) * 2;
  // The end is clamped for an odd count: with 5 rooms there are 3 rows, and row 2 takes the range
  // 4 to 5, a single room.
  std::vector<ChatWorldListener::RoomInfo> pair(rooms_.begin() + static_cast<std::ptrdiff_t>(first),
                                                rooms_.begin() + static_cast<std::ptrdiff_t>(std::min(first + 2, rooms_.size())));
  row->setData(pair, lastId_);
}

void HallChatRoomList::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell, engine::Touch* touch) {
  auto* row = cell ? dynamic_cast<HallChatRoomCell*>(cell->getChildByTag(kCellTag)) : nullptr;
  if (!row) return;
  const int slot = row->touchInside(touch);
  if (slot < 0) return;
  const size_t at = static_cast<size_t>(cell->getIdx()) * 2 + static_cast<size_t>(slot);
  // Row 1, slot 1 gives room 3. The check also covers rooms_ having become shorter since the rows
  // were drawn.
  if (cell->getIdx() < 0 || at >= rooms_.size()) return;
  SoundManager::instance(true)->playSystemSound("choice", kSoundTypeSystemPick, 0, false);
  const int32_t tapped = rooms_[at].id;
  const int32_t previous = lastId_;
  // Updated before the callback, so getLastId already gives the new room there; the old id is
  // passed along as an argument. Rows take on the new highlight when they are next filled.
  lastId_ = tapped;
  if (touchCallback_) touchCallback_(previous, tapped);
}
