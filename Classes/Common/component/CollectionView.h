#pragma once
// A grid of equal items in a scroll view: rows from the top for vertical
// scrolling (the block of columns centred across the width), columns from the
// left for horizontal scrolling (the block of rows centred across the
// height). Only the items in sight exist; an item that scrolls out of sight
// is recycled and comes back from `dequeueItem` for the next index. Every
// direction but horizontal is laid out, placed and hit-tested as a vertical
// grid.
//
// A data source gives the item size, the count and the item of an index; a
// delegate hears taps and highlights and the scroll view's notifications.
// Touches: one finger on an item highlights it; a second finger, a drag or a
// cancel unhighlights it; released inside the view it is reported touched,
// then unhighlighted. The items' own touch handling (EffectsLayer) works
// beside this. Main thread only.
#include <set>
#include <vector>

#include "Common/component/EffectsLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/widgets/ScrollView.h"

class CollectionView;

// An item of the grid: the index it shows, −1 when it shows nothing.
class CollectionViewItem : public EffectsLayer {
 public:
  static CollectionViewItem* create();

  virtual int getIndex() const { return index_; }
  virtual void setIndex(int index) { index_ = index; }
  void reset() { index_ = -1; }

 private:
  int index_ = -1;
};

class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;
  virtual engine::Size itemSizeForTable(CollectionView* view) = 0;
  // A dequeued item refilled, or a new one (autoreleased).
  virtual CollectionViewItem* CollectionItemAtIndex(CollectionView* view, int index) = 0;
  virtual int numberOfItemsInCollectionView(CollectionView* view) = 0;
};

class CollectionViewDelegate : public engine::ScrollViewDelegate {
 public:
  virtual void collectionItemTouched(CollectionView* view, CollectionViewItem* item) = 0;
  virtual void collectionItemHighlight(CollectionView* /*view*/, CollectionViewItem* /*item*/) {}
  virtual void collectionItemUnhighlight(CollectionView* /*view*/, CollectionViewItem* /*item*/) {}
  virtual void collectionItemWillRecycle(CollectionView* /*view*/, CollectionViewItem* /*item*/) {}
};

class CollectionView : public engine::ScrollView, public engine::ScrollViewDelegate {
 public:
  static CollectionView* create(CollectionViewDataSource* dataSource, const engine::Size& viewSize);
  static CollectionView* create(CollectionViewDataSource* dataSource, const engine::Size& viewSize,
                                engine::Node* container);

  virtual CollectionViewDataSource* getDataSource() const { return dataSource_; }
  virtual void setDataSource(CollectionViewDataSource* source) { dataSource_ = source; }
  // Hides the scroll view's delegate slot: the view is that delegate itself
  // and passes the notifications on to this one.
  virtual CollectionViewDelegate* getDelegate() const { return delegate_; }
  virtual void setDelegate(CollectionViewDelegate* delegate) { delegate_ = delegate; }
  void scrollViewDidScroll(engine::ScrollView* view) override;
  void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}
  void scrollViewDidEndScroll(engine::ScrollView* view) override;
  void scrollViewDidStopScrolling(engine::ScrollView* view) override;
  virtual engine::Size getMinSpace() const { return minSpace_; }
  // Stores the gap and lays the content out again.
  virtual void setMinSpace(const engine::Size& space);

  // Recycles every item and shows the items in sight again from the start.
  void reloadData();
  // A recycled item (alive to the end of the frame), or null.
  CollectionViewItem* dequeueItem();
  // The item in sight that shows the index, or null.
  CollectionViewItem* itemAtIndex(int index) const;
  // Replaces the item in sight of the index by a new one from the data source.
  void updateItemAtIndex(int index);
  // Keep the items in sight in step after the data source gained or lost the
  // item at the index.
  void insertItemAtIndex(int index);
  void removeItemAtIndex(int index);
  // Reports the item of the index touched, as a tap would, when it is in sight.
  void setSelectedAtIndex(int index);

  int getRows() const { return rows_; }
  int getColumns() const { return columns_; }
  // The centre of the item of an index in the container.
  engine::Vec2 positionOfIndex(int index) const;
  // The index at a point of the container, or −1.
  int indexFromOffset(const engine::Vec2& point);
  // The items in sight and the recycled ones.
  std::vector<CollectionViewItem*> getItemsInUse() const;
  size_t getFreeItemCount() const { return freeItems_.size(); }

  bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;

  bool initWithViewSize(const engine::Size& viewSize, engine::Node* container);

 protected:
  ~CollectionView() override;

 private:
  bool isHorizontal() const { return getDirection() == Direction::Horizontal; }
  int itemCount();
  engine::Size slotSize();
  void updateContentSize();
  void showVisibleItems();
  void recycle(CollectionViewItem* item);
  void addItem(int index);
  void placeItem(CollectionViewItem* item, int index);
  void sortUsedItems();
  void rebuildUsedIndices();
  void unhighlightTouched();

  CollectionViewDataSource* dataSource_ = nullptr;
  CollectionViewDelegate* delegate_ = nullptr;
  engine::Size minSpace_;
  int rows_ = 0;
  int columns_ = 0;
  engine::RefPtr<CollectionViewItem> touchedItem_;
  std::set<int> usedIndices_;
  std::vector<engine::RefPtr<CollectionViewItem>> usedItems_;
  std::vector<engine::RefPtr<CollectionViewItem>> freeItems_;
  // The direction the offset was last reset for; none before the first layout and after a reload.
  bool hasOldDirection_ = false;
  Direction oldDirection_ = Direction::None;
  bool usedItemsDirty_ = false;
};
