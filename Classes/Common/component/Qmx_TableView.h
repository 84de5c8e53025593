#pragma once
// The table inside every list of the game: the engine's table with pages of
// whole cells, programmatic moves to a page, a cell or either end (animated
// at a fixed speed or at once), page snapping after a drag, a flag that tells
// a tap from a drag (the finger moved more than 15 points), and a filter that
// hands finger steps across the scroll axis to the owner. The owner, its
// `Qmx_TableViewDelegate`, hears every touch phase and gives the cell count
// and the cell sizes the page arithmetic needs. Main thread only.
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/widgets/TableView.h"

namespace engine {
class Touch;
class TouchEvent;
}  // namespace engine

class Qmx_TableViewDelegate {
 public:
  virtual bool onTableViewTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) { return true; }
  virtual void onTableViewTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {}
  virtual void onTableViewBeforeTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {}
  virtual void onTableViewTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {}
  virtual void onTableViewTouchCancelled(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {}
  virtual void onTableViewStopped(engine::ScrollView* /*view*/) {}
  virtual unsigned int getNumOfCells() = 0;
  // One cell with the spacing that follows it.
  virtual engine::Size getDefaultCellSize() = 0;
  // One cell without that spacing.
  virtual engine::Size getRealDefaultCellSize() = 0;
  virtual bool isScrollAvailable() { return true; }

 protected:
  // Never deleted through this interface.
  ~Qmx_TableViewDelegate() = default;
};

// True when the touch has moved farther than `tolerance` points from where it
// went down (both in view coordinates).
bool Util_isTouchMoveWithinTolerance(const engine::Touch* touch, float tolerance);

class Qmx_TableView : public engine::TableView {
 public:
  // The gesture classes of a finger step that the table keeps for itself.
  static constexpr int kMoveDirectNone = 0;
  static constexpr int kMoveDirectHorizontal = 1;
  static constexpr int kMoveDirectVertical = 4;
  // Points a finger may move before a release no longer counts as a tap.
  static constexpr float kTapTolerance = 15.0f;

  static Qmx_TableView* create(engine::TableViewDataSource* dataSource, const engine::Size& viewSize);
  static Qmx_TableView* create(engine::TableViewDataSource* dataSource, const engine::Size& viewSize,
                               engine::Node* container);

  // --- Moves (every one ends in moveToOffset) ---
  void moveToOffset(engine::Vec2 offset, bool animated, bool noClamp);
  void moveToLeftOrBottom(bool animated, bool noClamp);
  void moveToRightOrTop(bool animated, bool noClamp);
  // The beginning and the end of the list.
  void moveToLeftOrTop(bool animated, bool noClamp);
  void moveToRightOrBottom(bool animated, bool noClamp);
  void moveToCell(int index, bool animated, bool noClamp);
  void moveToPage(int page, bool animated, bool noClamp);
  void moveToPage_byCell(int index, bool animated, bool noClamp);
  // Page snapping: to the begin cell the last drag asks for.
  virtual void adjustScrollViewByPage(bool animated, bool noClamp);
  void afterReloadData();
  void stopAnimations();

  // --- Page arithmetic ---
  engine::Size getPadding() const;
  engine::Size getRealViewSize() const;
  int getNumOfCellsPerPage() const;
  int getNumOfPages() const;
  engine::Size getPageSize() const;
  engine::Vec2 minContainerOffset_withoutLastPadding() const;
  engine::Vec2 clampByBoard(const engine::Vec2& offset) const;
  int calcCurrentPage(const engine::Vec2& offset) const;
  int calcCurrentBeginCell(const engine::Vec2& offset) const;
  void updateCurrentPage();
  engine::Vec2 getCellStartOffset(int index) const;
  engine::Vec2 getPageStartOffset(int page) const;
  int getMaxCellIdx() const;
  int getMaxCellIdx_withoutEmpty() const;
  engine::Vec2 getOffsetbyStartIndex(int index) const;
  int shiftCurrentBeginCell(bool noClamp) const;
  int shiftCurrentPage() const;
  int processShift(int value, int step) const;
  bool isDraggingLeft() const;
  bool isDraggingUp() const;
  bool isDragDistanceEnough(float distance) const;
  engine::Vec2 getAdjustByPageOffset(int towards) const;
  float getLastCellPos() const;

  // --- State ---
  virtual bool getIsMoved_withTolerance() const { return movedWithTolerance_; }
  virtual void setIsMoved_withTolerance(bool moved) { movedWithTolerance_ = moved; }
  virtual bool getIsTouched() const { return touched_; }
  virtual bool getIsMoved() const { return moved_; }
  virtual engine::Vec2 getBeginOffset() const { return beginOffset_; }
  virtual int getCurrentPage() const { return currentPage_; }
  virtual void setCurrentPage(int page) { currentPage_ = page; }
  virtual int getCurrentBeginCell() const { return currentBeginCell_; }
  virtual void setCurrentBeginCell(int cell) { currentBeginCell_ = cell; }
  virtual engine::Vec2 getDestOffset() const { return destOffset_; }
  virtual engine::Size getExpandViewSize() const { return expandViewSize_; }
  // Keeps the total view size: the real view size shrinks by the expand size.
  void setExpandViewSize(const engine::Size& size);
  virtual Qmx_TableViewDelegate* getTouchDelegate() const { return touchDelegate_; }
  virtual void setTouchDelegate(Qmx_TableViewDelegate* delegate) { touchDelegate_ = delegate; }
  virtual int getMoveDirect() const { return moveDirect_; }
  virtual void setMoveDirect(int direct) { moveDirect_ = direct; }
  virtual bool getIsAllowScroll() const { return allowScroll_; }
  virtual void setIsAllowScroll(bool allow) { allowScroll_ = allow; }
  virtual bool getCanGestureRecogn() const { return canGestureRecogn_; }
  virtual void setCanGestureRecogn(bool can) { canGestureRecogn_ = can; }
  virtual bool getAutoProcessClampByBoard() const { return clampByBoard_; }
  virtual void setAutoProcessClampByBoard(bool clamp) { clampByBoard_ = clamp; }
  virtual int getFixPage() const { return fixPage_; }
  virtual void setFixPage(int page) { fixPage_ = page; }

  // Points per second of every animated move; drag distance that turns a page.
  float moveSpeed = 900.0f;
  float pageShiftDistance = 25.0f;

  // --- Touches and scroll notifications ---
  bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;
  void scrollViewDidStopScrolling(engine::ScrollView* view) override;
  void scrollViewDidEndScroll(engine::ScrollView* view) override;

 protected:
  Qmx_TableView() = default;
  ~Qmx_TableView() override = default;

 private:
  bool isHorizontal() const { return getDirection() == Direction::Horizontal; }
  bool isVertical() const { return getDirection() == Direction::Vertical; }
  bool isTopDown() const { return getVerticalFillOrder() == VerticalFillOrder::TopDown; }
  // The extent of a size along the scroll axis (0 for the other directions).
  float alongAxis(const engine::Size& size) const;
  // The distance of an offset from the list's start, along the axis.
  double distanceFromStart(const engine::Vec2& offset) const;
  // The step's gesture class, or -1 when the step runs across this table's
  // axis and the table lets go of the touch.
  int classifyStep(const engine::Touch* touch) const;

  bool movedWithTolerance_ = false;
  bool touched_ = false;
  bool moved_ = false;
  engine::Vec2 beginOffset_;
  int currentPage_ = 0;
  int currentBeginCell_ = 0;
  engine::Vec2 destOffset_;
  engine::Size expandViewSize_;
  Qmx_TableViewDelegate* touchDelegate_ = nullptr;
  int moveDirect_ = kMoveDirectNone;
  bool allowScroll_ = true;
  bool canGestureRecogn_ = false;
  bool clampByBoard_ = true;
  int fixPage_ = -1;
};
