/*
 * Turns the scroll offset into a range of indices and keeps cells loaded for that range alone.
 * updateCellPositions caches where each cell starts, updateContentSize sizes the container from
 * the last entry, and scrollViewDidScroll searches the cache to find which cells to recycle and
 * which to request. Cells move between usedCells_ and freeCells_, while indices_ mirrors the
 * indices in use. The cache is not refreshed by scrolling, so a source whose count or cell sizes
 * change needs reloadData.
 */
#include "engine/widgets/TableView.h"

#include <algorithm>

namespace engine {

Size TableViewDataSource::tableCellSizeForIndex(TableView* table, ssize_t /*index*/) {
  return cellSizeForTable(table);
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
  TableView* table = new TableView();
  if (!table->initWithViewSize(viewSize, container)) {
    table->release();
    return nullptr;
  }
  table->autorelease();
  table->setDataSource(dataSource);
  // Positions come first, because updateContentSize reads the total extent from their last entry.
  // Both need the data source, without which the count is 0.
  table->updateCellPositions();
  table->updateContentSize(false);
  return table;
}

TableView::~TableView() = default;

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
  if (!ScrollView::initWithViewSize(viewSize, container)) return false;
  // The qualified call is needed because the table's own setDelegate hides this one and stores a
  // different delegate.
  ScrollView::setDelegate(this);
  setDirection(Direction::Vertical);
  return true;
}

ssize_t TableView::cellCount() {
  if (!dataSource_) return 0;
  // A negative count from the source is treated as an empty table.
  return std::max<ssize_t>(0, dataSource_->numberOfCellsInTableView(this));
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
  if (fillOrder_ == order) return;
  fillOrder_ = order;
  // Cells already placed sit where the old order put them, so they are reloaded. With none in use,
  // there is nothing to move.
  if (!usedCells_.empty()) reloadData();
}

void TableView::reloadData(bool keepOffset) {
  // Loops over a copy, because the delegate is called inside the loop and could change usedCells_.
  for (const RefPtr<TableViewCell>& cell : std::vector<RefPtr<TableViewCell>>(usedCells_)) {
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell.get());
    freeCells_.push_back(cell);
    cell->reset();
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell.get(), true);
  }
  indices_.clear();
  usedCells_.clear();
  // A cell under a finger is forgotten without an unhighlight call, and lifting that finger will
  // not report a touch.
  touchedCell_.reset();
  updateCellPositions();
  updateContentSize(keepOffset);
  // Fills the view even if setting the offset caused no notification. If it did, the indices
  // already loaded are skipped here.
  if (cellCount() > 0) scrollViewDidScroll(this);
}

TableViewCell* TableView::dequeueCell() {
  if (freeCells_.empty()) return nullptr;
  RefPtr<TableViewCell> cell = freeCells_.front();
  freeCells_.erase(freeCells_.begin());
  // The list has dropped its reference and the local one ends on return, so this pair is what
  // keeps the cell alive for the caller.
  cell->retain();
  cell->autorelease();
  return cell.get();
}

TableViewCell* TableView::cellAtIndex(ssize_t index) const {
  // The set rejects unloaded indices quickly. The scan after it is linear because usedCells_ may
  // be unsorted between layouts.
  if (indices_.count(index) == 0) return nullptr;
  for (const RefPtr<TableViewCell>& cell : usedCells_) {
    if (cell->getIdx() == index) return cell.get();
  }
  return nullptr;
}

std::vector<TableViewCell*> TableView::getCellsInUse() const {
  std::vector<TableViewCell*> cells;
  for (const RefPtr<TableViewCell>& cell : usedCells_) cells.push_back(cell.get());
  std::sort(cells.begin(), cells.end(),
            [](const TableViewCell* a, const TableViewCell* b) { return a->getIdx() < b->getIdx(); });
  return cells;
}

void TableView::updateCellAtIndex(ssize_t index) {
  if (index == TableViewCell::kInvalidIndex || !dataSource_) return;
  const ssize_t count = cellCount();
  if (count == 0 || index >= count) return;
  // The old cell is recycled before the source is asked, so the source can dequeue that same cell
  // and refill it.
  if (TableViewCell* loaded = cellAtIndex(index)) moveCellOutOfSight(loaded);
  TableViewCell* cell = dataSource_->tableCellAtIndex(this, index);
  // A null cell leaves the index unloaded, so the next scroll with it in range asks again.
  if (!cell) return;
  // The index must be set before addCellIfNecessary, which records the cell's index in indices_.
  placeCell(index, cell);
  addCellIfNecessary(cell);
}

void TableView::updateCellPositions() {
  const ssize_t count = cellCount();
  // Holds running sums: cells of 40, 60 and 50 give 0, 40, 100, 150. The extra last entry is the
  // total extent, and an empty table has just the one 0.
  cellPositions_.assign(static_cast<size_t>(count) + 1, 0.0f);
  float position = 0.0f;
  for (ssize_t index = 0; index < count; ++index) {
    cellPositions_[static_cast<size_t>(index)] = position;
    const Size size = dataSource_->tableCellSizeForIndex(this, index);
    position += getDirection() == Direction::Horizontal ? size.width : size.height;
  }
  cellPositions_[static_cast<size_t>(count)] = position;
}

void TableView::updateContentSize(bool keepOffset) {
  Size size;
  const ssize_t count = cellCount();
  if (count > 0) {
    const float extent = cellPositions_[static_cast<size_t>(count)];
    size = getDirection() == Direction::Horizontal ? Size(extent, getViewSize().height)
                                                   : Size(getViewSize().width, extent);
  }
  // Read before the resize, so that a kept offset is the one from before it.
  const Vec2 previous = getContentOffset();
  setContentSize(size);
  if (keepOffset && laidOut_) {
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    Vec2 kept = previous;
    // The limits swap when the content is smaller than the view: view 300 and content 200 give a
    // lowest offset of 100 and a highest of 0. Ordering each pair first keeps the clamp valid.
    kept.x = std::min(std::max(kept.x, std::min(low.x, high.x)), std::max(low.x, high.x));
    kept.y = std::min(std::max(kept.y, std::min(low.y, high.y)), std::max(low.y, high.y));
    ScrollView::setContentOffset(kept, false);
  } else if (getDirection() == Direction::Horizontal) {
    ScrollView::setContentOffset(Vec2(0, 0), false);
  } else {
    // Row 0 of a top-down table is at the container's top, so the start is the lowest offset: view
    // 300 and content 1000 give -700.
    ScrollView::setContentOffset(Vec2(0, fillOrder_ == VerticalFillOrder::TopDown ? minContainerOffset().y : 0.0f),
                                 false);
  }
  laidOut_ = true;
}

Vec2 TableView::offsetFromIndex(ssize_t index) const {
  // An index outside the cached positions gives (0, 0), which is also a valid cell position.
  if (index < 0 || static_cast<size_t>(index) + 1 >= cellPositions_.size()) return Vec2();
  const float position = cellPositions_[static_cast<size_t>(index)];
  if (getDirection() == Direction::Horizontal) return Vec2(position, 0.0f);
  if (fillOrder_ == VerticalFillOrder::TopDown) {
    const float height = cellPositions_[static_cast<size_t>(index) + 1] - position;
    // Positions count from the top here but the container's y grows upwards, so the result is
    // flipped to the cell's lower edge. With cells of 40, 60 and 50, cell 1 lands at 150 - 40 - 60
    // = 50. The container must already have its new height.
    return Vec2(0.0f, getContainer()->getContentSize().height - position - height);
  }
  return Vec2(0.0f, position);
}

// Cells are half-open along the axis, so a view edge that falls exactly on
// the edge between two cells loads only the cell inside the view.
ssize_t TableView::rawIndexFromOffset(Vec2 offset, bool preferEarlier) const {
  const ssize_t count = static_cast<ssize_t>(cellPositions_.size()) - 1;
  if (count <= 0) return TableViewCell::kInvalidIndex;
  if (getDirection() != Direction::Horizontal && fillOrder_ == VerticalFillOrder::TopDown) {
    // Turns a height above the container's bottom into a distance from its top, to match the
    // cached positions.
    offset.y = getContainer()->getContentSize().height - offset.y;
  }
  const float search = getDirection() == Direction::Horizontal ? offset.x : offset.y;
  if (search < 0.0f) return 0;
  // cellPositions_[i + 1] is where cell i ends.
  const auto ends = cellPositions_.begin() + 1;
  // With ends at 40, 100 and 150, a search for 40 gives cell 1 by upper_bound and cell 0 by
  // lower_bound.
  const auto found = preferEarlier ? std::lower_bound(ends, cellPositions_.end(), search)
                                   : std::upper_bound(ends, cellPositions_.end(), search);
  if (found == cellPositions_.end()) {
    // The exact end of the content still belongs to the last cell; anything beyond it has no
    // index.
    return search <= cellPositions_.back() ? count - 1 : TableViewCell::kInvalidIndex;
  }
  return static_cast<ssize_t>(found - ends);
}

ssize_t TableView::indexFromOffset(const Vec2& offset, bool preferEarlier) {
  ssize_t index = rawIndexFromOffset(offset, preferEarlier);
  if (index == TableViewCell::kInvalidIndex) return index;
  // The count is asked afresh, so an index from a stale cache is refused: with five cached cells
  // and a source now reporting three, index 4 is invalid.
  const ssize_t maxIndex = cellCount() - 1;
  index = std::max<ssize_t>(0, index);
  return index > maxIndex ? TableViewCell::kInvalidIndex : index;
}

void TableView::moveCellOutOfSight(TableViewCell* cell) {
  // Keeps the cell alive while its references in usedCells_ and the container are dropped.
  RefPtr<TableViewCell> keep(cell);
  if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
  freeCells_.push_back(keep);
  usedCells_.erase(std::remove(usedCells_.begin(), usedCells_.end(), cell), usedCells_.end());
  usedCellsDirty_ = true;
  // The index is read from the cell before reset() can change it.
  indices_.erase(cell->getIdx());
  cell->reset();
  if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
}

void TableView::placeCell(ssize_t index, TableViewCell* cell) {
  // offsetFromIndex gives a lower-left corner, so the anchor has to be there too.
  cell->setAnchorPoint(Vec2(0, 0));
  cell->setPosition(offsetFromIndex(index));
  cell->setIdx(index);
}

void TableView::addCellIfNecessary(TableViewCell* cell) {
  // A dequeued cell may still sit in the free list if the source took it
  // without `dequeueCell`; it is in use now.
  freeCells_.erase(std::remove(freeCells_.begin(), freeCells_.end(), cell), freeCells_.end());
  if (cell->getParent() != getContainer()) {
    if (cell->getParent()) cell->removeFromParentAndCleanup(false);
    getContainer()->addChild(cell);
  }
  // The source may return a cell that is already in use, and it must not be listed twice.
  if (std::find(usedCells_.begin(), usedCells_.end(), cell) == usedCells_.end()) usedCells_.push_back(cell);
  indices_.insert(cell->getIdx());
  usedCellsDirty_ = true;
}

void TableView::sortUsedCells() {
  if (!usedCellsDirty_) return;
  std::stable_sort(usedCells_.begin(), usedCells_.end(), [](const RefPtr<TableViewCell>& a, const RefPtr<TableViewCell>& b) {
    return a->getIdx() < b->getIdx();
  });
  usedCellsDirty_ = false;
}

void TableView::scrollViewDidScroll(ScrollView* /*view*/) {
  RefPtr<TableView> keep(this);
  const ssize_t count = cellCount();
  // If the count no longer matches the cache, nothing is laid out and the delegate is not told,
  // until a reload rebuilds the positions.
  if (count == 0 || cellPositions_.size() != static_cast<size_t>(count) + 1) return;
  sortUsedCells();
  if (tableDelegate_) tableDelegate_->scrollViewDidScroll(this);

  const ssize_t maxIndex = std::max<ssize_t>(count - 1, 0);
  const float scaleX = getContainer()->getScaleX();
  const float scaleY = getContainer()->getScaleY();
  // The negated offset, divided by the zoom, is the view's lower-left corner in container points:
  // an offset of -700 gives 700, or 350 at zoom 2. A zero scale counts as 1 to avoid dividing by
  // zero.
  Vec2 offset = getContentOffset() * -1.0f;
  offset.x /= scaleX == 0.0f ? 1.0f : scaleX;
  offset.y /= scaleY == 0.0f ? 1.0f : scaleY;
  const float viewWidth = getViewSize().width / (scaleX == 0.0f ? 1.0f : scaleX);
  const float viewHeight = getViewSize().height / (scaleY == 0.0f ? 1.0f : scaleY);
  const bool topDown = fillOrder_ == VerticalFillOrder::TopDown;

  // In a top-down table the lowest index is at the view's top edge, so the search starts there and
  // moves down to the bottom edge for the end.
  if (topDown) offset.y += viewHeight;
  ssize_t startIndex = indexFromOffset(offset);
  // Dragged past the last cell, the view still keeps that cell loaded.
  if (startIndex == TableViewCell::kInvalidIndex) startIndex = count - 1;
  if (topDown) {
    offset.y -= viewHeight;
  } else {
    offset.y += viewHeight;
  }
  offset.x += viewWidth;
  // Preferring the earlier cell leaves out one that only touches the far edge: with cells of 100
  // and a view of 300 at the start, the end is index 2, not 3.
  ssize_t endIndex = indexFromOffset(offset, true);
  if (endIndex == TableViewCell::kInvalidIndex) endIndex = count - 1;

  // Both loops look only at the ends of usedCells_, so they rely on the sort above. Each recycled
  // cell is erased, which brings the next one to the end.
  while (!usedCells_.empty() && usedCells_.front()->getIdx() < startIndex) {
    moveCellOutOfSight(usedCells_.front().get());
  }
  while (!usedCells_.empty()) {
    const ssize_t index = usedCells_.back()->getIdx();
    if (index > maxIndex || index <= endIndex) break;
    moveCellOutOfSight(usedCells_.back().get());
  }
  for (ssize_t index = startIndex; index <= endIndex; ++index) {
    if (indices_.count(index) != 0) continue;
    updateCellAtIndex(index);
  }
  // New cells were appended, so after scrolling back the lower indices stand last until this sort.
  sortUsedCells();
}

void TableView::scrollViewDidZoom(ScrollView* /*view*/) {
  if (tableDelegate_) tableDelegate_->scrollViewDidZoom(this);
}

void TableView::scrollViewDidEndScroll(ScrollView* /*view*/) {
  if (tableDelegate_) tableDelegate_->scrollViewDidEndScroll(this);
}

void TableView::scrollViewDidStopScrolling(ScrollView* /*view*/) {
  if (tableDelegate_) tableDelegate_->scrollViewDidStopScrolling(this);
}

bool TableView::onTouchBegan(Touch* touch, TouchEvent* event) {
  if (!isNodeVisible(this)) return false;
  const bool taken = ScrollView::onTouchBegan(touch, event);
  if (getTouchCount() == 1 && taken) {
    // Converting into the container's space accounts for both offset and zoom, as the cached
    // positions need.
    const Vec2 point = getContainer()->convertToNodeSpace(touch->getLocation());
    const ssize_t index = indexFromOffset(point);
    touchedCell_ = index == TableViewCell::kInvalidIndex ? nullptr : cellAtIndex(index);
    if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touchedCell_.get(), touch);
  } else if (touchedCell_) {
    RefPtr<TableViewCell> cell = touchedCell_;
    // Cleared before the callback, so a reload or touch event raised inside it finds no touched
    // cell.
    touchedCell_.reset();
    if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell.get(), touch);
  }
  return taken;
}

void TableView::onTouchMoved(Touch* touch, TouchEvent* event) {
  // The scroll view goes first because it decides whether the finger has moved far enough to count
  // as a drag.
  ScrollView::onTouchMoved(touch, event);
  if (touchedCell_ && isTouchMoved()) {
    RefPtr<TableViewCell> cell = touchedCell_;
    touchedCell_.reset();
    if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell.get(), touch);
  }
}

void TableView::onTouchEnded(Touch* touch, TouchEvent* event) {
  // A hidden table reports no cell, but still lets go of the touch.
  if (touchedCell_ && !isVisible()) touchedCell_.reset();
  if (touchedCell_) {
    RefPtr<TableViewCell> cell = touchedCell_;
    touchedCell_.reset();
    Rect box = getBoundingBox();
    // The box is in the parent's space and the touch in world space, so the box is converted
    // before the two are compared.
    if (getParent()) box = getParent()->getNodeToWorldTransform().apply(box);
    if (tableDelegate_) {
      if (box.containsPoint(touch->getLocation())) tableDelegate_->tableCellTouched(this, cell.get());
      tableDelegate_->tableCellUnhighlight(this, cell.get(), touch);
    }
  }
  ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, TouchEvent* event) {
  ScrollView::onTouchCancelled(touch, event);
  if (touchedCell_) {
    RefPtr<TableViewCell> cell = touchedCell_;
    touchedCell_.reset();
    if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell.get(), touch);
  }
}

}  // namespace engine
