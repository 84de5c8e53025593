/*
 * Holds the chat lines of one channel view and shows the newest of them in a table with rows of
 * varying height. Inserting only extends lines_; refresh copies the tail into rows_, measures each
 * row through a size cache, reloads the table and decides where the view should stand. Table
 * callbacks read rows_ alone, so inserted or cleared lines show only after a refresh. Row widgets
 * are kept in cells_ and may move between table cells, so that a line already drawn need not be
 * drawn again.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"

#include <algorithm>
#include <cstdint>

#include "Common/component/Qmx_TableView.h"
#include "engine/http/HttpClient.h"
#include "engine/widgets/TableViewCell.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatCell.h"

HallChatList* HallChatList::create() {
  auto* list = new HallChatList();
  if (!list->init()) {
    list->release();
    return nullptr;
  }
  list->autorelease();
  return list;
}

bool HallChatList::init() {
  CommonTableView::init();
  return true;
}

HallChatList::~HallChatList() {
  // Balances the retain that processTableCell takes for each row it creates, and the one measure
  // takes for the measuring cell.
  for (HallChatCell* cell : cells_) cell->release();
  if (measurer_) measurer_->release();
}

// Puts a time line before a player message when it is the first one or comes more than
// kTimeLineGap after the previous player message. Other line types are skipped in that search and
// get no time line themselves. A gap of exactly kTimeLineGap, or a message older than the previous
// one, adds none.
void HallChatList::insertData(const ChatInfo& line) {
  if (line.type == ChatInfo::kPlayerMessage) {
    const auto previous = std::find_if(lines_.rbegin(), lines_.rend(),
                                       [](const ChatInfo& stored) { return stored.type == ChatInfo::kPlayerMessage; });
    // Times come unchecked from the chat servers: their gap is taken in 64 bits.
    if (previous == lines_.rend() ||
        static_cast<float>(static_cast<int64_t>(line.time) - previous->time) > kTimeLineGap) {
      ChatInfo timeLine;
      timeLine.type = ChatInfo::kTimeLine;
      timeLine.time = line.time;
      lines_.push_back(timeLine);
    }
  }
  lines_.push_back(line);
}

void HallChatList::insertData(const std::vector<ChatInfo>& lines) {
  for (const ChatInfo& line : lines) insertData(line);
}

void HallChatList::setData(const std::vector<ChatInfo>& lines) {
  clear();
  insertData(lines);
}

void HallChatList::clear() { lines_.clear(); }

float HallChatList::rowsHeight() const {
  float height = 0.0f;
  for (const ChatInfo& row : rows_) height += row.size.height + kRowGap;
  return height;
}

void HallChatList::measure(ChatInfo& row) {
  // Type and text alone identify a size, so the same text sent by two players is measured once.
  SizeKey key(row.type, row.message);
  const auto cached = sizeCache_.find(key);
  if (cached != sizeCache_.end()) {
    row.size = cached->second;
    ++cacheHits_;
    return;
  }
  // One off-screen cell measures every row: measuring draws nothing and
  // keeps nothing of a row but its size.
  if (!measurer_) {
    measurer_ = HallChatCell::showUI(getViewSize());
    if (measurer_) measurer_->retain();
  }
  if (measurer_) {
    measurer_->setParentMode(parentMode_);
    measurer_->setData(row, true);
  }
  ++measureCount_;
  if (sizeCache_.size() >= kSizeCacheLimit) {
    // The entry inserted first is evicted first; a cache hit does not renew an entry. sizeOrder_
    // and sizeCache_ must change together, or front() would name a key that is no longer cached.
    sizeCache_.erase(sizeOrder_.front());
    sizeOrder_.pop_front();
  }
  // The key is copied here before the next statement moves it away.
  sizeOrder_.push_back(key);
  sizeCache_.emplace(std::move(key), row.size);
}

// With apply false only the rows and their sizes are rebuilt; the table is not touched and
// diffPar_ stays set for the next call.
void HallChatList::refresh(bool apply) {
  const float oldHeight = rowsHeight();
  rows_.clear();
  if (diffPar_) rowLimit_ = kRowLimit;
  const size_t first = lines_.size() > rowLimit_ ? lines_.size() - rowLimit_ : 0;
  rows_.assign(lines_.begin() + static_cast<std::ptrdiff_t>(first), lines_.end());
  for (ChatInfo& row : rows_) measure(row);
  const float newHeight = rowsHeight();
  if (!apply) return;

  Qmx_TableView* table = getMainTableView();
  // Read before the settings are committed, because the reload can move the content and the place
  // to restore is worked out from the old offset.
  const engine::Vec2 offset = table ? table->getContentOffset() : engine::Vec2();
  const float viewHeight = getViewSize().height;
  setNumOfCells(static_cast<unsigned int>(rows_.size()));
  setDifferentRefresh(true);
  setSettingDirty(true);
  commitSettings();
  if (!table) return;
  if (!diffPar_) {
    if (newHeight >= viewHeight) {
      // Offset 0 shows the newest line and scrolling back makes y negative. A reader within
      // kFollowDistance of the end follows new lines. Otherwise the offset drops by the growth: at
      // -500, with the rows growing from 1000 to 1100, it becomes -600 and the same lines stay in
      // view.
      if (offset.y >= -kFollowDistance) {
        moveToEnd(false);
      } else {
        table->setContentOffset(engine::Vec2(offset.x, offset.y - (newHeight - oldHeight)), false);
      }
    } else {
      moveToBegin(false);
    }
    return;
  }
  if (newHeight >= viewHeight) {
    moveToEnd(false);
  } else {
    moveToBegin(false);
  }
  diffPar_ = false;
}

// Lines are compared by content, as they are copied between containers. Two equal texts from one
// player with the same time count as one line.
bool HallChatList::sameLine(const ChatInfo& a, const ChatInfo& b) {
  return a.type == b.type && a.playerId == b.playerId && a.time == b.time && a.message == b.message;
}

// Each call goes to the next older exchange request and, after the oldest, back to the newest.
// With requests in rows 2, 5 and 9 and no mark yet, the calls visit 9, 5, 2 and 9 again. The mark
// is a copy of the line, not an index, because refresh rebuilds the rows.
void HallChatList::switchNextExchange() {
  if (rows_.empty()) return;
  size_t target = rows_.size();
  bool passed = false;
  for (size_t i = rows_.size(); i-- > 0;) {
    if (passed && rows_[i].type == ChatInfo::kExchangeRequest) {
      target = i;
      break;
    }
    // Set after the request test above, so the marked row itself is not picked again.
    if (sameLine(rows_[i], exchangeMark_)) passed = true;
  }
  if (target == rows_.size()) {
    for (size_t i = rows_.size(); i-- > 0;) {
      if (rows_[i].type == ChatInfo::kExchangeRequest) {
        target = i;
        break;
      }
    }
  }
  if (target == rows_.size()) return;
  exchangeMark_ = rows_[target];
  float below = 0.0f;
  for (size_t i = target + 1; i < rows_.size(); ++i) below += rows_[i].size.height + kRowGap;
  // An offset of -below puts the target at the lower edge, and lowest stops the scroll at the
  // oldest row. With a view of 600 and rows of 1000, lowest is -400, so a target with 450 below it
  // gets -400.
  const float lowest = getViewSize().height - rowsHeight();
  if (Qmx_TableView* table = getMainTableView()) {
    table->setContentOffset(engine::Vec2(table->getContentOffset().x, std::max(-below, lowest)), false);
  }
}

engine::Size HallChatList::tableCellSizeForIndex(engine::TableView* /*table*/, ssize_t index) {
  if (index >= 0 && static_cast<size_t>(index) < rows_.size()) {
    const ChatInfo::Size& size = rows_[static_cast<size_t>(index)].size;
    // Must add the same gap as rowsHeight, or the offsets computed from that sum would not match
    // the table.
    return engine::Size(size.width, size.height + kRowGap);
  }
  return getDefaultCellSize();
}

void HallChatList::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  if (!dynamic_cast<HallChatCell*>(cell->getChildByTag(kCellTag))) {
    if (HallChatCell* row = HallChatCell::showUI(getViewSize())) {
      row->setTag(kCellTag);
      cell->addChild(row);
      // The extra reference keeps the row alive for the search in processTableCell_aux even when
      // its table cell lets go of it.
      row->retain();
      cells_.push_back(row);
    }
  }
  processTableCell_aux(cell, index);
}

void HallChatList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
}

void HallChatList::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  auto* own = dynamic_cast<HallChatCell*>(cell->getChildByTag(kCellTag));
  if (!own || index < 0 || static_cast<size_t>(index) >= rows_.size()) return;
  ChatInfo& row = rows_[static_cast<size_t>(index)];
  for (HallChatCell* other : cells_) {
    engine::Node* otherParent = other->getParent();
    if (other == own || otherParent == cell || !otherParent || !sameLine(other->getCacheInfo(), row)) continue;
    // A cell that already shows the line is moved here, not redrawn.
    own->retain();
    other->retain();
    own->removeFromParent();
    other->removeFromParent();
    own->setVisible(false);
    // The two rows trade parents. Both carry kCellTag, so either table cell still finds a row by
    // tag, and the displaced one stays hidden until it is filled.
    otherParent->addChild(own);
    other->setVisible(true);
    cell->addChild(other);
    own->release();
    other->release();
    return;
  }
  // An earlier trade may have left this row hidden.
  own->setVisible(true);
  own->setParentMode(parentMode_);
  own->setData(row, false);
}

void HallChatList::tableCellWillRecycle(engine::TableView*, engine::TableViewCell* cell) {
  if (auto* row = cell ? dynamic_cast<HallChatCell*>(cell->getChildByTag(kCellTag)) : nullptr) {
    // Drops requests made on the row's behalf before its table cell is used for another line.
    engine::HttpClient::getInstance()->removeRequestByTarget(row);
  }
}

void HallChatList::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell, engine::Touch* touch) {
  if (!cell || cell->getIdx() < 0 || static_cast<size_t>(cell->getIdx()) >= rows_.size()) return;
  if (auto* row = dynamic_cast<HallChatCell*>(cell->getChildByTag(kCellTag))) row->touchInside(touch);
}

bool HallChatList::isScrollAvailable() {
  if (Qmx_TableView* table = getMainTableView()) {
    // Rows that exactly fill the view already allow scrolling. The answer goes to the table; the
    // return value is true in either case.
    table->setIsAllowScroll(rowsHeight() >= getViewSize().height || forceScrollable);
  }
  return true;
}
