/*
 * Keeps the entries in a vector and shows them through table cells that each carry one
 * SocialFriendCell. Adding, updating or removing an entry changes only the vector; the rows catch
 * up when refreshList or assignmentList reloads the table, which fills them through
 * processTableCell_aux. Selection is the exception, as it is written to the entry and to the
 * visible row at once. A cell's row is found by its tag, and the entry it shows by the cell's
 * index.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendList.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/widgets/TableViewCell.h"

SocialFriendList* SocialFriendList::create() { return engine::createAutoreleased<SocialFriendList>(); }

std::vector<SocialFriendList::Entry>::iterator SocialFriendList::findEntry(const std::string& playerId) {
  return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.playerId == playerId; });
}

bool SocialFriendList::checkHasItem(const std::string& playerId) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.playerId == playerId; });
}

void SocialFriendList::addCellDatas(const Entry& entry) {
  if (!checkHasItem(entry.playerId)) entries_.push_back(entry);
}

std::optional<SocialFriendList::Entry> SocialFriendList::getCellInfoByIdx(size_t index) const {
  if (index >= entries_.size()) return std::nullopt;
  return entries_[index];
}

// An unknown player is ignored. Since the last three values count only above 0, this call cannot
// set an operation id, item id or count back to 0.
void SocialFriendList::updateItemByPid(const std::string& playerId, int32_t type, int32_t intimacy,
                                       int32_t operationId, int32_t itemId, int32_t itemCount) {
  const auto found = findEntry(playerId);
  if (found == entries_.end()) return;
  if (type != kKeepType) found->type = type;
  if (intimacy != kKeepIntimacy) found->intimacy = intimacy;
  if (operationId > 0) found->operationId = operationId;
  if (itemId > 0) found->itemId = itemId;
  if (itemCount > 0) found->itemCount = itemCount;
}

void SocialFriendList::removeItemByPid(const std::string& playerId) {
  const auto found = findEntry(playerId);
  if (found != entries_.end()) entries_.erase(found);
}

void SocialFriendList::reset() {
  entries_.clear();
  // Makes the next reload start from the top instead of the old scroll position.
  filled_ = false;
  setVisible(false);
}

void SocialFriendList::setSelectCellByIdx(size_t index, bool selected) {
  if (index >= entries_.size()) return;
  entries_[index].selected = selected;
  // Rows move between entries as the table scrolls, so the index of the holding cell decides which
  // row to change. If none shows the entry now, the flag stored above is applied when a row is
  // next filled with it.
  for (const engine::RefPtr<SocialFriendCell>& row : rows_) {
    const auto* holder = dynamic_cast<const engine::TableViewCell*>(row->getParent());
    if (holder && holder->getIdx() == static_cast<ssize_t>(index)) row->setCellSelected(selected);
  }
}

void SocialFriendList::reload() {
  // The first reload after creation or `reset` shows the top; later ones keep the place.
  const bool keepPlace = filled_;
  filled_ = true;
  reloadKeepingOffset(static_cast<unsigned int>(entries_.size()), keepPlace);
  // Scrolling is allowed only when the entries do not all fit: with room for 4.5 rows, 4 entries
  // stay fixed and 5 scroll.
  setAllowScroll(static_cast<float>(entries_.size()) > getNumOfCellsToShow());
}

void SocialFriendList::refreshList() {
  reload();
  setVisible(!entries_.empty());
}

void SocialFriendList::assignmentList() {
  reload();
  setVisible(true);
}

void SocialFriendList::processTableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
  if (!cellTouched_ || !cell) return;
  auto* row = dynamic_cast<SocialFriendCell*>(cell->getChildByTag(kRowTag));
  if (!row) return;
  // The table keeps the end point in view space (y down); the rows test world points.
  const engine::Vec2 inView = getLastTouchLocation();
  // Flips y about the window height: in a window 720 high, a view y of 100 becomes a world y of
  // 620.
  const engine::Vec2 world(inView.x, engine::Director::getInstance()->getWinSize().height - inView.y);
  cellTouched_(table, cell, row->touchedPart(world), row->getPid());
}

void SocialFriendList::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  SocialFriendCell* row = SocialFriendCell::showUI(getDefaultCellSize());
  if (!row) return;
  // The reference kept here lets setSelectCellByIdx reach the row later; the tag lets the fill and
  // touch code find it in its cell.
  rows_.emplace_back(row);
  row->setTag(kRowTag);
  cell->addChild(row);
  processTableCell_aux(cell, index);
}

void SocialFriendList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
  // Reports the last entry with the number of entries: with 20 of them, index 19 calls back with
  // 20.
  if (index + 1 == static_cast<ssize_t>(entries_.size()) && cellExist_) cellExist_(static_cast<int>(index + 1));
}

void SocialFriendList::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  auto* row = cell ? dynamic_cast<SocialFriendCell*>(cell->getChildByTag(kRowTag)) : nullptr;
  // A cell without a row, or an index beyond the entries, is left as it is.
  if (!row || index < 0 || index >= static_cast<ssize_t>(entries_.size())) return;
  row->setIndex(static_cast<int>(index));
  row->updateCellData(entries_[static_cast<size_t>(index)]);
}
