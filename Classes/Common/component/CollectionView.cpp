/*
 * Shows a grid of equally sized items in a scroll view and keeps only those near the visible part
 * attached. updateContentSize derives rows_ and columns_ from the data source, and positionOfIndex
 * and indexFromOffset map between index and place with them, so the two must stay inverse to each
 * other. Each scroll step reaches showVisibleItems, which recycles items that left the range into
 * freeItems_ and asks the data source for the new ones; the source can reuse items through
 * dequeueItem. usedItems_ and usedIndices_ describe the same shown items and must change together.
 */
#include "Common/component/CollectionView.h"

#include <algorithm>
#include <cmath>

#include "engine/touch/Touch.h"

namespace {

// ceil(extent / slot) − 1 items along an axis, at least one; the − 1 gives one
// fewer when the items fit exactly (3 of 100 in 300 make 2).
int itemsAcross(float extent, float space, float slot) {
  // The negated comparison also catches NaN, and a zero slot would divide by zero. In the normal
  // case an extent of 350 with slots of 100 gives ceil(3.5) - 1 = 3.
  if (!(slot > 0.0f)) return 1;
  return std::max(1, static_cast<int>(std::ceil((extent + space) / slot)) - 1);
}

// Rounds up so that a part-filled line counts: 10 items at 3 per line need (10 + 2) / 3 = 4 lines.
// `per` must be at least 1, which itemsAcross guarantees.
int divideUp(int count, int per) { return (count + per - 1) / per; }

}  // namespace

CollectionViewItem* CollectionViewItem::create() { return engine::createAutoreleased<CollectionViewItem>(); }

CollectionView* CollectionView::create(CollectionViewDataSource* dataSource, const engine::Size& viewSize) {
  return create(dataSource, viewSize, nullptr);
}

CollectionView* CollectionView::create(CollectionViewDataSource* dataSource, const engine::Size& viewSize,
                                       engine::Node* container) {
  auto* view = new CollectionView();
  if (!view->initWithViewSize(viewSize, container)) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  // The source must be set before updateContentSize, which asks it for the item count and size.
  view->setDataSource(dataSource);
  view->updateContentSize();
  return view;
}

CollectionView::~CollectionView() = default;

bool CollectionView::initWithViewSize(const engine::Size& viewSize, engine::Node* container) {
  if (!ScrollView::initWithViewSize(viewSize, container)) return false;
  usedIndices_.clear();
  setDirection(Direction::Vertical);
  // The view is its own scroll delegate, so scroll events come here first and are then passed on
  // to delegate_, the outside one.
  ScrollView::setDelegate(this);
  return true;
}

// No data source and a negative count both read as an empty view.
int CollectionView::itemCount() {
  if (!dataSource_) return 0;
  return std::max(0, dataSource_->numberOfItemsInCollectionView(this));
}

// A slot is an item plus the minimum space; as items sit in the middle of their slots, half the
// space falls on each side.
engine::Size CollectionView::slotSize() {
  engine::Size size = dataSource_ ? dataSource_->itemSizeForTable(this) : engine::Size();
  size.width += minSpace_.width;
  size.height += minSpace_.height;
  return size;
}

// Only the grid and the content size are worked out again here; items already shown stay where
// they are until they are placed anew, for example by reloadData.
void CollectionView::setMinSpace(const engine::Size& space) {
  minSpace_ = space;
  updateContentSize();
}

void CollectionView::updateContentSize() {
  engine::Size content;
  const int count = itemCount();
  if (count > 0) {
    const engine::Size slot = slotSize();
    const engine::Size view = getViewSize();
    // The view fixes the count across the scroll direction and the items fill up the other one.
    // Vertically, a view 350 wide with slots of 100 by 80 and 10 items gets 3 columns and 4 rows,
    // so the content is 320 high, or as high as the view if that is more.
    if (isHorizontal()) {
      rows_ = itemsAcross(view.height, minSpace_.height, slot.height);
      columns_ = divideUp(count, rows_);
      content = engine::Size(std::max(columns_ * slot.width, view.width), view.height);
    } else {
      columns_ = itemsAcross(view.width, minSpace_.width, slot.width);
      rows_ = divideUp(count, columns_);
      content = engine::Size(view.width, std::max(rows_ * slot.height, view.height));
    }
  }
  setContentSize(content);
  // The offset is set only on the first layout and after a change of direction, so a later change
  // of content size does not throw the user back to the start. reloadData clears hasOldDirection_
  // to get that reset.
  if (!hasOldDirection_ || oldDirection_ != getDirection()) {
    // The start: the left end, or the top of the content.
    if (isHorizontal()) {
      setContentOffset(engine::Vec2(0, 0), false);
    } else {
      setContentOffset(engine::Vec2(0, minContainerOffset().y), false);
    }
    oldDirection_ = getDirection();
    hasOldDirection_ = true;
  }
}

// Gives the middle of the item's slot, with y growing upwards and row 0 at the top. With 3 columns
// of 100 by 80 slots in a content of 350 by 320, index 4 is row 1, column 1: x = 50 + 25 + 100 =
// 175 and y = 320 - 40 - 80 = 200.
engine::Vec2 CollectionView::positionOfIndex(int index) const {
  const engine::Size item = dataSource_ ? dataSource_->itemSizeForTable(const_cast<CollectionView*>(this))
                                        : engine::Size();
  const double slotW = static_cast<double>(item.width) + minSpace_.width;
  const double slotH = static_cast<double>(item.height) + minSpace_.height;
  const engine::Size content = getContainer()->getContentSize();
  if (isHorizontal()) {
    // Before the first layout with items rows_ may still be 0, which must not become a divisor.
    const int rows = std::max(1, rows_);
    const int column = index / rows;
    const int row = index % rows;
    const double x = slotW * 0.5 + column * slotW;
    // Horizontal grids fill each column from top to bottom, and the block of rows is centred in
    // the content's height.
    const double y = content.height - slotH * 0.5 - (content.height - rows * slotH) * 0.5 - row * slotH;
    return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
  }
  const int columns = std::max(1, columns_);
  const int row = index / columns;
  const int column = index % columns;
  const double x = slotW * 0.5 + (content.width - columns * slotW) * 0.5 + column * slotW;
  const double y = content.height - slotH * 0.5 - row * slotH;
  return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}

// The inverse of positionOfIndex: in its example (175, 200) gives column (175 - 25) / 100 = 1 and
// row 120 / 80 = 1, so index 4. Returns -1 when the slot has no size or the index is not that of
// an item.
int CollectionView::indexFromOffset(const engine::Vec2& point) {
  const engine::Size slot = slotSize();
  if (!(slot.width > 0.0f) || !(slot.height > 0.0f)) return -1;
  const engine::Size content = getContainer()->getContentSize();
  int index = 0;
  // Each quotient truncates toward zero: a point just outside the block
  // still counts as its first row or column.
  if (isHorizontal()) {
    const int row = static_cast<int>(-(point.y - (content.height - (content.height - rows_ * slot.height) * 0.5)) /
                                     slot.height);
    const int column = static_cast<int>(point.x / slot.width);
    index = column * rows_ + row;
  } else {
    const int column = static_cast<int>((point.x - (content.width - columns_ * slot.width) * 0.5) / slot.width);
    const int row = static_cast<int>(-(point.y - content.height) / slot.height);
    index = row * columns_ + column;
  }
  // This also covers the empty slots after the last item: with 10 items in 3 columns, row 3,
  // column 1 would be index 10.
  if (index < 0 || index > itemCount() - 1) return -1;
  return index;
}

void CollectionView::scrollViewDidScroll(engine::ScrollView* /*view*/) { showVisibleItems(); }

void CollectionView::scrollViewDidEndScroll(engine::ScrollView* view) {
  if (delegate_) delegate_->scrollViewDidEndScroll(view);
}

void CollectionView::scrollViewDidStopScrolling(engine::ScrollView* view) {
  if (delegate_) delegate_->scrollViewDidStopScrolling(view);
}

// showVisibleItems, insertItemAtIndex and removeItemAtIndex rely on ascending indexes; the flag
// saves sorting again while nothing has changed.
void CollectionView::sortUsedItems() {
  if (!usedItemsDirty_) return;
  std::stable_sort(usedItems_.begin(), usedItems_.end(),
                   [](const engine::RefPtr<CollectionViewItem>& a, const engine::RefPtr<CollectionViewItem>& b) {
                     return a->getIndex() < b->getIndex();
                   });
  usedItemsDirty_ = false;
}

void CollectionView::showVisibleItems() {
  const int count = itemCount();
  if (count == 0) return;
  sortUsedItems();
  // The outside delegate hears of the scroll before any item is recycled or added for it.
  if (delegate_) delegate_->scrollViewDidScroll(this);

  const engine::Vec2 offset = getContentOffset();
  const engine::Size view = getViewSize();
  const float scaleX = getContainer()->getScaleX();
  const float scaleY = getContainer()->getScaleY();
  // The view's top left and bottom right corners, in content coordinates, bound the range to show.
  // With an offset of (0, -120), a view of 350 by 200 and no scaling they are (0, 320) and (350,
  // 120). A corner that falls on no item widens the range to the first or last index, so too many
  // items are built rather than too few.
  int first = indexFromOffset(engine::Vec2(-offset.x, view.height / scaleY - offset.y));
  if (first == -1) first = 0;
  int last = indexFromOffset(engine::Vec2(view.width / scaleX - offset.x, -offset.y));
  if (last == -1) last = count - 1;

  while (!usedItems_.empty() && usedItems_.front()->getIndex() < first) recycle(usedItems_.front().get());
  while (!usedItems_.empty()) {
    const int index = usedItems_.back()->getIndex();
    if (index <= last || index > std::max(count - 1, 0)) break;
    recycle(usedItems_.back().get());
  }
  // Indexes already shown are skipped, so a scroll step asks the data source only for what is
  // missing.
  for (int index = first; index <= last; ++index) {
    if (usedIndices_.count(index) == 0) updateItemAtIndex(index);
  }
}

// Takes the item off the screen and makes it available to dequeueItem. The extra reference holds
// it while it changes lists and the delegate runs, and its index leaves the set before reset(), so
// the index erased is the one it was shown under.
void CollectionView::recycle(CollectionViewItem* item) {
  engine::RefPtr<CollectionViewItem> keep(item);
  if (delegate_) delegate_->collectionItemWillRecycle(this, item);
  freeItems_.push_back(keep);
  usedItems_.erase(std::remove(usedItems_.begin(), usedItems_.end(), item), usedItems_.end());
  usedItemsDirty_ = true;
  usedIndices_.erase(item->getIndex());
  item->reset();
  if (item->getParent() == getContainer()) getContainer()->removeChild(item, true);
}

// positionOfIndex gives the middle of a slot, hence the centre anchor. The place depends on the
// present rows_, columns_ and content size.
void CollectionView::placeItem(CollectionViewItem* item, int index) {
  item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  item->setPosition(positionOfIndex(index));
  item->setIndex(index);
}

void CollectionView::addItem(int index) {
  if (!dataSource_) return;
  engine::RefPtr<CollectionViewItem> item(dataSource_->CollectionItemAtIndex(this, index));
  // With no item from the source the index stays out of usedIndices_, so the next scroll step asks
  // for it again.
  if (!item) return;
  placeItem(item.get(), index);
  // A data source may hand back a recycled item without dequeuing it.
  freeItems_.erase(std::remove(freeItems_.begin(), freeItems_.end(), item.get()), freeItems_.end());
  if (item->getParent() != getContainer()) {
    // Moving without cleanup keeps the item's running actions.
    if (item->getParent()) item->removeFromParentAndCleanup(false);
    getContainer()->addChild(item.get());
  }
  // An item the source returns while it is still in use must not be listed twice.
  if (std::find(usedItems_.begin(), usedItems_.end(), item.get()) == usedItems_.end()) usedItems_.push_back(item);
  usedIndices_.insert(index);
  usedItemsDirty_ = true;
}

void CollectionView::updateItemAtIndex(int index) {
  if (index < 0 || index > itemCount() - 1) return;
  // The old item is recycled before the source is asked, so the source can dequeue and refill it
  // at once.
  if (CollectionViewItem* old = itemAtIndex(index)) recycle(old);
  addItem(index);
}

CollectionViewItem* CollectionView::itemAtIndex(int index) const {
  // The set answers quickly for an index not shown, which spares the walk through the items.
  if (usedIndices_.count(index) == 0) return nullptr;
  for (const engine::RefPtr<CollectionViewItem>& item : usedItems_) {
    if (item->getIndex() == index) return item.get();
  }
  return nullptr;
}

CollectionViewItem* CollectionView::dequeueItem() {
  if (freeItems_.empty()) return nullptr;
  engine::RefPtr<CollectionViewItem> item = freeItems_.front();
  freeItems_.erase(freeItems_.begin());
  // Leaving freeItems_ may drop the last lasting reference, so the autorelease pool holds the item
  // until the data source has filled it and addItem has taken it. An empty list gives null, and
  // the source then has to make a new item.
  item->retain();
  item->autorelease();
  return item.get();
}

// Sorts a copy, so the call stays const and leaves usedItems_ and its dirty flag alone.
std::vector<CollectionViewItem*> CollectionView::getItemsInUse() const {
  std::vector<CollectionViewItem*> items;
  for (const engine::RefPtr<CollectionViewItem>& item : usedItems_) items.push_back(item.get());
  std::stable_sort(items.begin(), items.end(),
                   [](const CollectionViewItem* a, const CollectionViewItem* b) { return a->getIndex() < b->getIndex(); });
  return items;
}

void CollectionView::reloadData() {
  hasOldDirection_ = false;
  // Walks a copy because the delegate is called in the loop and could change usedItems_.
  for (const engine::RefPtr<CollectionViewItem>& item : std::vector<engine::RefPtr<CollectionViewItem>>(usedItems_)) {
    if (delegate_) delegate_->collectionItemWillRecycle(this, item.get());
    freeItems_.push_back(item);
    item->reset();
    if (item->getParent() == getContainer()) getContainer()->removeChild(item.get(), true);
  }
  usedIndices_.clear();
  usedItems_.clear();
  usedItemsDirty_ = false;
  updateContentSize();
  if (itemCount() > 0) showVisibleItems();
}

// The used-index set follows the items' indexes after a shift, so no index
// is both shown and missing from the set (which would stack two items).
void CollectionView::rebuildUsedIndices() {
  usedIndices_.clear();
  for (const engine::RefPtr<CollectionViewItem>& item : usedItems_) usedIndices_.insert(item->getIndex());
}

// The data source must already count the new item: adding a sixth at index 5 passes this check
// only if it reports 6. An index that is not shown yet shifts nothing.
void CollectionView::insertItemAtIndex(int index) {
  const int count = itemCount();
  if (index == -1 || count == 0 || index > count - 1) return;
  sortUsedItems();
  if (CollectionViewItem* shown = itemAtIndex(index)) {
    auto at = std::find(usedItems_.begin(), usedItems_.end(), shown);
    // Because the list is sorted, everything from here to the end moves up by one. With 3, 4 and 5
    // shown, inserting at 4 turns 4 and 5 into 5 and 6 and leaves index 4 free for addItem.
    for (; at != usedItems_.end(); ++at) placeItem(at->get(), (*at)->getIndex() + 1);
    rebuildUsedIndices();
  }
  addItem(index);
  updateContentSize();
}

void CollectionView::removeItemAtIndex(int index) {
  const int count = itemCount();
  if (index == -1 || count == 0 || index > count - 1) return;
  sortUsedItems();
  CollectionViewItem* shown = itemAtIndex(index);
  // Only an item that is on display can be removed; for another index nothing changes, not even
  // the content size.
  if (!shown) return;
  // Taken before recycle erases the item, after which this position holds its first follower. With
  // 3, 4 and 5 shown, removing 4 moves 5 to 4.
  const auto position =
      std::find(usedItems_.begin(), usedItems_.end(), shown) - usedItems_.begin();
  recycle(shown);
  usedItemsDirty_ = false;  // the order of the rest is unchanged
  for (auto at = static_cast<ptrdiff_t>(usedItems_.size()) - 1; at >= position; --at) {
    CollectionViewItem* item = usedItems_[static_cast<size_t>(at)].get();
    placeItem(item, item->getIndex() - 1);
  }
  rebuildUsedIndices();
  updateContentSize();
}

// Reports a touch on the item to the delegate without the highlight calls of a real one; an index
// that is not shown is ignored.
void CollectionView::setSelectedAtIndex(int index) {
  if (index == -1 || index > itemCount() - 1) return;
  CollectionViewItem* item = itemAtIndex(index);
  if (item && delegate_) delegate_->collectionItemTouched(this, item);
}

void CollectionView::unhighlightTouched() {
  if (!touchedItem_) return;
  // touchedItem_ is cleared before the delegate is told, so a nested call ends at the check above;
  // the local reference keeps the item alive meanwhile.
  engine::RefPtr<CollectionViewItem> item = touchedItem_;
  touchedItem_ = nullptr;
  if (delegate_) delegate_->collectionItemUnhighlight(this, item.get());
}

bool CollectionView::onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) {
  if (!isNodeVisible(this)) return false;
  const bool claimed = ScrollView::onTouchBegan(touch, event);
  if (!claimed) return false;
  // Only a single touch can pick an item; a second finger takes the highlight away, and with it
  // the chance of a tap.
  if (getTouchCount() == 1) {
    const int index = indexFromOffset(getContainer()->convertToNodeSpace(touch->getLocation()));
    touchedItem_ = index == -1 ? nullptr : itemAtIndex(index);
    if (touchedItem_ && delegate_) delegate_->collectionItemHighlight(this, touchedItem_.get());
  } else {
    unhighlightTouched();
  }
  return claimed;
}

void CollectionView::onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) {
  ScrollView::onTouchMoved(touch, event);
  // Once the touch counts as a drag the item is let go, so releasing after a scroll selects
  // nothing.
  if (touchedItem_ && isTouchMoved()) unhighlightTouched();
}

void CollectionView::onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) {
  ScrollView::onTouchCancelled(touch, event);
  unhighlightTouched();
}

void CollectionView::onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) {
  if (!isVisible()) {
    // Hidden during the touch: nobody hears of it, but the touch is let go
    // so the view takes touches again once shown.
    touchedItem_ = nullptr;
    ScrollView::onTouchEnded(touch, event);
    return;
  }
  if (touchedItem_) {
    // The delegate may recycle or reload items in its callback, so the item is held here until its
    // unhighlight call is done.
    engine::RefPtr<CollectionViewItem> item = touchedItem_;
    const engine::Rect box = getBoundingBox();
    engine::Vec2 origin = box.origin;
    // The bounding box is in the parent's coordinates while the touch location is in world ones,
    // so the origin is converted before the two are compared.
    if (getParent()) origin = getParent()->convertToWorldSpace(origin);
    const engine::Rect world(origin.x, origin.y, box.size.width, box.size.height);
    if (world.containsPoint(touch->getLocation()) && delegate_) delegate_->collectionItemTouched(this, item.get());
    unhighlightTouched();
  }
  // The base class ends the touch last, after the tap has been reported and the highlight removed.
  ScrollView::onTouchEnded(touch, event);
}
