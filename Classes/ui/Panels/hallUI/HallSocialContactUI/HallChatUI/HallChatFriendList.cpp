/*
 * Keeps the partner table in step with the entries of the tab set by setDataBase, which are read
 * live and not copied. A reload fills the rows and then selects the remembered partner through the
 * same handler that serves a tap. That handler moves the selected flag, clears the unread flag,
 * redraws the two rows concerned and reports both ids to the callback. Rows are found by tag
 * inside their table cells, and entries by player id.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatFriendList.h"

#include "engine/widgets/TableViewCell.h"
#include "network/SoundManager.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatFriendCell.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatPlayerUI.h"

HallChatFriendList* HallChatFriendList::create() {
  auto* list = new HallChatFriendList();
  if (!list->init()) {
    list->release();
    return nullptr;
  }
  list->autorelease();
  return list;
}

bool HallChatFriendList::init() {
  CommonTableView::init();
  return true;
}

// Without a tab the count is 0, so a non-zero count, or an index below it, also proves that
// dataBase_ is set. The methods below rely on this before they dereference it.
size_t HallChatFriendList::entryCount() const { return dataBase_ ? dataBase_->getFriendAllInfo().size() : 0; }

engine::TableViewCell* HallChatFriendList::loadedCell(ssize_t index) const {
  Qmx_TableView* table = getMainTableView();
  return table ? table->cellAtIndex(index) : nullptr;
}

void HallChatFriendList::refresh() {
  refillKeepingOffset(static_cast<unsigned int>(entryCount()));
  select(lastPlayerId_);
}

void HallChatFriendList::select(int64_t playerId) {
  if (entryCount() == 0) {
    if (touchCallback_) touchCallback_(-1, -1);
    return;
  }
  // A negative result means the partner is not listed, as with the initial id -1, and row 0 is
  // taken. The selection then runs as a tap, so it also plays the sound and clears that partner's
  // unread flag.
  const int found = dataBase_->getFriendAllInfoById(playerId);
  const ssize_t index = found < 0 ? 0 : found;
  if (engine::TableViewCell* cell = loadedCell(index)) processTableCellTouched(getMainTableView(), cell);
}

void HallChatFriendList::refreshOne(int64_t playerId) {
  if (!dataBase_) return;
  const int index = dataBase_->getFriendAllInfoById(playerId);
  if (index < 0) return;
  if (engine::TableViewCell* cell = loadedCell(index)) processTableCell_aux(cell, index);
}

void HallChatFriendList::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  if (!dynamic_cast<HallChatFriendCell*>(cell->getChildByTag(kCellTag))) {
    if (HallChatFriendCell* row = HallChatFriendCell::showUI()) {
      row->setTag(kCellTag);
      cell->addChild(row);
    }
  }
  processTableCell_aux(cell, index);
}

void HallChatFriendList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
}

void HallChatFriendList::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  auto* row = dynamic_cast<HallChatFriendCell*>(cell->getChildByTag(kCellTag));
  if (!row || index < 0 || static_cast<size_t>(index) >= entryCount()) return;
  row->setData(dataBase_->getFriendAllInfo()[static_cast<size_t>(index)]);
}

void HallChatFriendList::processTableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
  if (!cell || cell->getIdx() < 0 || static_cast<size_t>(cell->getIdx()) >= entryCount()) return;
  SoundManager::instance(true)->playSystemSound("choice", kSoundTypeSystemPick, 0, false);
  std::vector<HallChatPlayerUI::FriendAllInfo>& entries = dataBase_->getFriendAllInfo();
  // The old entry is looked up by id because its position may have changed since it was selected.
  // Both flags are written before refreshOne, which copies the entries into the rows.
  const int previous = dataBase_->getFriendAllInfoById(lastPlayerId_);
  if (previous >= 0) entries[static_cast<size_t>(previous)].selected = false;
  HallChatPlayerUI::FriendAllInfo& tapped = entries[static_cast<size_t>(cell->getIdx())];
  tapped.unread = false;
  tapped.selected = true;
  const int64_t tappedId = tapped.playerId;
  refreshOne(lastPlayerId_);
  refreshOne(tappedId);
  // The callback may rebuild the entries: nothing of them is read after it.
  if (touchCallback_) touchCallback_(lastPlayerId_, tappedId);
  // Stored only after the callback, so during the callback getLastPlayerId still gives the
  // previous partner.
  lastPlayerId_ = tappedId;
}

void HallChatFriendList::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell, engine::Touch* touch) {
  auto* row = cell ? dynamic_cast<HallChatFriendCell*>(cell->getChildByTag(kCellTag)) : nullptr;
  if (row) row->touchInside(touch);
}
