#pragma once
// A scroll view showing a list of cells along one axis, fed by a data source.
// Only the cells in sight exist in the container; a cell that scrolls out of
// sight is recycled (the delegate hears "will recycle") and the data source
// gets it back from `dequeueCell` for the next index that comes into sight.
//
// Order of callbacks on every scroll: the delegate's did scroll, then the
// cells that left at the start and then at the end are recycled (lowest index
// first, then highest first), then the data source is asked for each newly
// visible index, lowest first.
//
// Touches: a touch that begins on a cell highlights it (with one finger
// only; a second finger unhighlights). If the finger drags the content the
// cell is unhighlighted. Released inside the table, the cell is reported
// touched and then unhighlighted; released outside or cancelled, it is only
// unhighlighted.
//
// Vertical tables fill top-down (index 0 at the top) or bottom-up. The table
// is its own scroll-view delegate; subclasses may override those notifications
// (and should call the table's own did-scroll, which lays the cells out).
#include <set>
#include <sys/types.h>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableViewCell.h"

namespace engine {

class TableView;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  // The size of the cell at `index` (default: cellSizeForTable).
  virtual Size tableCellSizeForIndex(TableView* table, ssize_t index);
  virtual Size cellSizeForTable(TableView* /*table*/) { return Size(); }
  // A cell for `index`: a dequeued one refilled, or a new one (autoreleased).
  virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t index) = 0;
  virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  virtual void tableCellTouched(TableView* /*table*/, TableViewCell* /*cell*/) {}
  virtual void tableCellHighlight(TableView* /*table*/, TableViewCell* /*cell*/, Touch* /*touch*/) {}
  virtual void tableCellUnhighlight(TableView* /*table*/, TableViewCell* /*cell*/, Touch* /*touch*/) {}
  virtual void tableCellWillRecycle(TableView* /*table*/, TableViewCell* /*cell*/) {}
};

class TableView : public ScrollView, public ScrollViewDelegate {
 public:
  enum class VerticalFillOrder { TopDown = 0, BottomUp = 1 };

  static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container = nullptr);

  void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
  TableViewDataSource* getDataSource() const { return dataSource_; }
  // Hides the scroll view's delegate slot: the table is that delegate itself
  // and forwards to this one.
  void setDelegate(TableViewDelegate* delegate) { tableDelegate_ = delegate; }
  TableViewDelegate* getDelegate() const { return tableDelegate_; }

  void setVerticalFillOrder(VerticalFillOrder order);
  VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

  // Recycles every cell and asks the data source again. The offset returns to
  // the start (left, or the first row) unless `keepOffset`, which keeps it
  // (clamped into the new scrollable range).
  void reloadData() { reloadData(false); }
  void reloadData(bool keepOffset);
  // A recycled cell, or null when none waits. The cell stays alive to the end
  // of the frame.
  TableViewCell* dequeueCell();
  // The cell showing `index`, or null when that index is not loaded.
  TableViewCell* cellAtIndex(ssize_t index) const;
  // Refills the cell at `index` if it is in sight.
  void updateCellAtIndex(ssize_t index);
  // Cells in sight, by index, and cells waiting for reuse.
  std::vector<TableViewCell*> getCellsInUse() const;
  size_t getFreeCellCount() const { return freeCells_.size(); }
  // Where the cell at `index` starts in the container.
  Vec2 offsetFromIndex(ssize_t index) const;
  // The index at a container point, or kInvalidIndex. On the edge between two
  // cells the later one wins, unless `preferEarlier`.
  ssize_t indexFromOffset(const Vec2& offset, bool preferEarlier = false);

  // Scroll-view notifications (the table lays out its cells on did scroll).
  void scrollViewDidScroll(ScrollView* view) override;
  void scrollViewDidZoom(ScrollView* view) override;
  void scrollViewDidEndScroll(ScrollView* view) override;
  void scrollViewDidStopScrolling(ScrollView* view) override;

  bool onTouchBegan(Touch* touch, TouchEvent* event) override;
  void onTouchMoved(Touch* touch, TouchEvent* event) override;
  void onTouchEnded(Touch* touch, TouchEvent* event) override;
  void onTouchCancelled(Touch* touch, TouchEvent* event) override;

  bool initWithViewSize(const Size& viewSize, Node* container);

 protected:
  ~TableView() override;
  TableViewCell* touchedCell() const { return touchedCell_.get(); }

 private:
  void updateCellPositions();
  void updateContentSize(bool keepOffset);
  ssize_t rawIndexFromOffset(Vec2 offset, bool preferEarlier) const;
  void moveCellOutOfSight(TableViewCell* cell);
  void placeCell(ssize_t index, TableViewCell* cell);
  void addCellIfNecessary(TableViewCell* cell);
  void sortUsedCells();
  // Asks the data source, which is handed the table and may change it.
  ssize_t cellCount();

  TableViewDataSource* dataSource_ = nullptr;
  TableViewDelegate* tableDelegate_ = nullptr;
  VerticalFillOrder fillOrder_ = VerticalFillOrder::BottomUp;
  std::vector<float> cellPositions_;  // count + 1 entries along the axis
  std::vector<RefPtr<TableViewCell>> usedCells_;
  std::vector<RefPtr<TableViewCell>> freeCells_;
  std::set<ssize_t> indices_;
  RefPtr<TableViewCell> touchedCell_;
  bool usedCellsDirty_ = false;
  bool laidOut_ = false;  // false until the first content-size update (the offset starts at the start)
};

}  // namespace engine
