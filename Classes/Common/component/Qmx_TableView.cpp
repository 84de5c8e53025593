/*
 * Adds paging to a table view by converting between container offsets, cell indexes and pages.
 * Cell sizes and the cell count come from touchDelegate_; without it the page measures are zero.
 * The move methods all end in moveToOffset, which records the destination's cell and page before
 * scrolling. onTouchBegan stores beginOffset_ and touched_, from which the shift methods read a
 * drag's direction and length when the table snaps to a cell.
 */
#include "Common/component/Qmx_TableView.h"

#include <cmath>

#include "engine/touch/Touch.h"

namespace {

// Every clamp of the table takes its bounds in either order.
template <typename T>
T clampEitherWay(T value, T lower, T upper) {
  // An empty table asks for 0 to -1; swapped to -1 to 0, page 0 stays 0 instead of turning into
  // -1.
  if (lower > upper) {
    const T swapped = lower;
    lower = upper;
    upper = swapped;
  }
  return value < lower ? lower : (value > upper ? upper : value);
}

// A finger step flatter than this (56.25°) is horizontal, a steeper one vertical.
constexpr float kHorizontalStepAngle = static_cast<float>(M_PI / 4.0 + M_PI / 16.0);

}  // namespace

// Returns true once the finger is farther than the tolerance from where it started, and false at
// or inside it: a move of (3, 4) is 5 long, so it passes a tolerance of 4 but not 5.
bool Util_isTouchMoveWithinTolerance(const engine::Touch* touch, float tolerance) {
  if (!touch) return false;
  const engine::Vec2 moved = touch->getLocationInView() - touch->getStartLocationInView();
  return std::sqrt(moved.x * moved.x + moved.y * moved.y) > tolerance;
}

Qmx_TableView* Qmx_TableView::create(engine::TableViewDataSource* dataSource, const engine::Size& viewSize) {
  return create(dataSource, viewSize, nullptr);
}

Qmx_TableView* Qmx_TableView::create(engine::TableViewDataSource* dataSource, const engine::Size& viewSize,
                                     engine::Node* container) {
  auto* table = new Qmx_TableView();
  if (!table->initWithViewSize(viewSize, container)) {
    table->release();
    return nullptr;
  }
  table->autorelease();
  // Must come before the reload, which reads the cells from it.
  table->setDataSource(dataSource);
  // Lays out the cell positions and the content size for the data source.
  table->reloadData(false);
  return table;
}

// --- Page arithmetic ------------------------------------------------------------

float Qmx_TableView::alongAxis(const engine::Size& size) const {
  if (isHorizontal()) return size.width;
  if (isVertical()) return size.height;
  return 0.0f;
}

// The gap that belongs to each cell: a default cell 110 wide whose real part is 100 gives 10.
engine::Size Qmx_TableView::getPadding() const {
  if (!touchDelegate_) return engine::Size();
  const engine::Size full = touchDelegate_->getDefaultCellSize();
  const engine::Size real = touchDelegate_->getRealDefaultCellSize();
  return engine::Size(full.width - real.width, full.height - real.height);
}

engine::Size Qmx_TableView::getRealViewSize() const {
  const engine::Size& view = getViewSize();
  return engine::Size(view.width - expandViewSize_.width, view.height - expandViewSize_.height);
}

int Qmx_TableView::getNumOfCellsPerPage() const {
  if (!touchDelegate_ || (!isHorizontal() && !isVertical())) return 0;
  const float cell = alongAxis(touchDelegate_->getDefaultCellSize());
  if (cell <= 0.0f) return 0;
  // The last cell on a page needs no gap after it, so one padding is added to the view. A view of
  // 430 with cells of 110 and a gap of 10 holds 440 / 110 = 4 cells, where 430 / 110 would give 3.
  return static_cast<int>(std::floor((alongAxis(getRealViewSize()) + alongAxis(getPadding())) / cell));
}

int Qmx_TableView::getNumOfPages() const {
  const int perPage = getNumOfCellsPerPage();
  if (!touchDelegate_ || perPage <= 0) return 0;
  const float cells = static_cast<float>(touchDelegate_->getNumOfCells());
  // Rounds up so that a partly filled page counts: 10 cells at 4 a page make 3 pages.
  return static_cast<int>(std::ceil(cells / static_cast<float>(perPage)));
}

engine::Size Qmx_TableView::getPageSize() const {
  if (!touchDelegate_) return engine::Size();
  engine::Size page = touchDelegate_->getDefaultCellSize();
  const float perPage = static_cast<float>(getNumOfCellsPerPage());
  // Grows along the scrolling axis and includes each cell's gap, so 4 cells of 110 make a page of
  // 440.
  if (isHorizontal()) page.width *= perPage;
  if (isVertical()) page.height *= perPage;
  return page;
}

engine::Vec2 Qmx_TableView::minContainerOffset_withoutLastPadding() const {
  if (!getContainer()) return engine::Vec2();
  const engine::Size padding = getPadding();
  // Ends the scroll range before the gap after the last cell: a minimum of -670 with a padding of
  // 10 becomes -660.
  return minContainerOffset() + engine::Vec2(padding.width, padding.height);
}

engine::Vec2 Qmx_TableView::clampByBoard(const engine::Vec2& offset) const {
  const engine::Vec2 low = minContainerOffset_withoutLastPadding();
  const engine::Vec2 high = maxContainerOffset();
  return engine::Vec2(clampEitherWay(offset.x, low.x, high.x), clampEitherWay(offset.y, low.y, high.y));
}

// Horizontal and bottom-up tables start at offset 0, a top-down one at its minimum y. With that
// minimum at -660, an offset of -440 lies 220 from the start.
double Qmx_TableView::distanceFromStart(const engine::Vec2& offset) const {
  if (isHorizontal()) return std::fabs(static_cast<double>(offset.x));
  if (isTopDown()) return std::fabs(static_cast<double>(minContainerOffset_withoutLastPadding().y - offset.y));
  return std::fabs(static_cast<double>(offset.y));
}

int Qmx_TableView::calcCurrentPage(const engine::Vec2& offset) const {
  if (!isHorizontal() && !isVertical()) return 0;
  const double extent = alongAxis(getPageSize());
  // Covers a missing delegate and a page that holds no cells, either of which would make the
  // division below fail.
  if (extent == 0.0) return 0;
  // A point into a page already counts as the next one (ceil), as lists have
  // always paged.
  const int page = static_cast<int>(std::ceil(distanceFromStart(offset) / extent));
  return clampEitherWay(page, 0, getNumOfPages() - 1);
}

int Qmx_TableView::calcCurrentBeginCell(const engine::Vec2& offset) const {
  if (!touchDelegate_ || (!isHorizontal() && !isVertical())) return 0;
  const double extent = alongAxis(touchDelegate_->getDefaultCellSize());
  if (extent == 0.0) return 0;
  // Rounds up like the page: with cells of 110, a distance of 220 gives cell 2 and 221 gives cell
  // 3. The result is not limited to the cell count.
  return static_cast<int>(std::ceil(distanceFromStart(offset) / extent));
}

void Qmx_TableView::updateCurrentPage() { currentPage_ = calcCurrentPage(getContentOffset()); }

// The reverse of distanceFromStart: cell 2 of a top-down table with minimum -660 and cells of 110
// lies at -440. The other axis keeps the value it had when the last touch began.
engine::Vec2 Qmx_TableView::getCellStartOffset(int index) const {
  if (!touchDelegate_) return engine::Vec2();
  const engine::Size cell = touchDelegate_->getDefaultCellSize();
  const float i = static_cast<float>(index);
  if (isHorizontal()) return engine::Vec2(-(cell.width * i), beginOffset_.y);
  if (!isVertical()) return engine::Vec2();
  if (isTopDown()) return engine::Vec2(beginOffset_.x, minContainerOffset_withoutLastPadding().y + i * cell.height);
  return engine::Vec2(beginOffset_.x, -(cell.height * i));
}

engine::Vec2 Qmx_TableView::getPageStartOffset(int page) const {
  return getCellStartOffset(page * getNumOfCellsPerPage());
}

// Gives -1 for a delegate with no cells.
int Qmx_TableView::getMaxCellIdx() const {
  if (!touchDelegate_) return 0;
  return static_cast<int>(touchDelegate_->getNumOfCells()) - 1;
}

int Qmx_TableView::getMaxCellIdx_withoutEmpty() const {
  if (!touchDelegate_) return 0;
  const int count = static_cast<int>(touchDelegate_->getNumOfCells());
  // The last cell that can begin a full page: 10 cells at 4 a page give 6. With 3 cells the
  // difference is -1 and is raised to 0.
  return clampEitherWay(count - getNumOfCellsPerPage(), 0, count - 1);
}

engine::Vec2 Qmx_TableView::getOffsetbyStartIndex(int index) const {
  return getCellStartOffset(clampEitherWay(index, 0, getMaxCellIdx_withoutEmpty()));
}

// Compares with the offset at the start of the touch, not with the previous step, so a finger that
// turns back short of its start still counts as dragging left.
bool Qmx_TableView::isDraggingLeft() const { return getContentOffset().x < beginOffset_.x; }

bool Qmx_TableView::isDraggingUp() const { return beginOffset_.y < getContentOffset().y; }

bool Qmx_TableView::isDragDistanceEnough(float distance) const {
  // Outside a touch beginOffset_ is stale, so a move made by code is never taken for a page drag.
  if (!touched_) return false;
  const engine::Vec2 now = getContentOffset();
  if (isHorizontal()) return std::fabs(beginOffset_.x - now.x) >= distance;
  if (isVertical()) return std::fabs(beginOffset_.y - now.y) >= distance;
  return false;
}

// Turns the drag direction into a step to later or earlier cells; a bottom-up table reverses the
// vertical sense. An unmoved offset still takes one of the branches, which is why
// shiftCurrentBeginCell tests the distance first.
int Qmx_TableView::processShift(int value, int step) const {
  if (isHorizontal()) return isDraggingLeft() ? value + step : value - step;
  if (!isVertical()) return value;
  if (isTopDown()) return isDraggingUp() ? value + step : value - step;
  return isDraggingUp() ? value - step : value + step;
}

int Qmx_TableView::shiftCurrentBeginCell(bool noClamp) const {
  int cell = currentBeginCell_;
  if (isDragDistanceEnough(pageShiftDistance)) cell = processShift(cell, getNumOfCellsPerPage());
  if (!touchDelegate_) return cell;
  // Normally stops at the last full page: from cell 4 with 4 a page, a forward drag gives 8, cut
  // to 6 for 10 cells. With noClamp or without clampByBoard_, the limit is the last cell.
  const int upper = !noClamp && clampByBoard_ ? getMaxCellIdx_withoutEmpty()
                                              : static_cast<int>(touchDelegate_->getNumOfCells()) - 1;
  return clampEitherWay(cell, 0, upper);
}

int Qmx_TableView::shiftCurrentPage() const {
  return clampEitherWay(processShift(currentPage_, 1), 0, getNumOfPages() - 1);
}

engine::Vec2 Qmx_TableView::getAdjustByPageOffset(int towards) const {
  const int perPage = getNumOfCellsPerPage();
  // The value 2 means forward for horizontal and top-down tables and backward for the rest.
  const bool forwardOnTwo = isHorizontal() || (isVertical() && isTopDown());
  const bool forward = forwardOnTwo ? towards == 2 : towards != 2;
  const int index = currentBeginCell_ + (forward ? perPage : -perPage);
  return getCellStartOffset(clampEitherWay(index, 0, getMaxCellIdx_withoutEmpty()));
}

float Qmx_TableView::getLastCellPos() const {
  if (!touchDelegate_) return 0.0f;
  return static_cast<float>(touchDelegate_->getNumOfCells()) * alongAxis(touchDelegate_->getDefaultCellSize());
}

// Splits the view without resizing it: with a view of 430 and an expansion of 30, getRealViewSize
// gives 400 while setViewSize receives 430 again. Page counts then follow the smaller size.
void Qmx_TableView::setExpandViewSize(const engine::Size& size) {
  const engine::Size total = getViewSize();
  const engine::Size real(total.width - size.width, total.height - size.height);
  expandViewSize_ = size;
  setViewSize(engine::Size(real.width + size.width, real.height + size.height));
}

// --- Moves ----------------------------------------------------------------------

void Qmx_TableView::stopAnimations() {
  movedWithTolerance_ = false;
  stopAnimatedContentOffset();
  // Actions may run on the table or on its container, so both are stopped; scheduled callbacks are
  // dropped on the container alone.
  stopAllActions();
  if (engine::Node* container = getContainer()) {
    container->stopAllActions();
    container->unscheduleAllCallbacks();
  }
}

void Qmx_TableView::moveToOffset(engine::Vec2 offset, bool animated, bool noClamp) {
  // Comes first so that an earlier animation cannot pull the container away from the new
  // destination.
  stopAnimations();
  if (!noClamp && clampByBoard_) offset = clampByBoard(offset);
  destOffset_ = offset;
  // Cell and page are taken from the clamped destination, so during an animation they already
  // describe where the table will stop.
  currentBeginCell_ = calcCurrentBeginCell(offset);
  currentPage_ = calcCurrentPage(offset);
  if (!animated) {
    setContentOffset(offset, false);
    return;
  }
  // Stays in use for a table that is neither horizontal nor vertical; the others scroll at
  // constant speed, so 440 at a moveSpeed of 2200 takes 0.2 s.
  float duration = 0.1f;
  const engine::Vec2 now = getContentOffset();
  if (isHorizontal()) duration = std::fabs(now.x - offset.x) / moveSpeed;
  if (isVertical()) duration = std::fabs(now.y - offset.y) / moveSpeed;
  setContentOffsetInDuration(offset, duration);
}

void Qmx_TableView::moveToLeftOrBottom(bool animated, bool noClamp) {
  if (!getContainer()) return;
  moveToOffset(maxContainerOffset(), animated, noClamp);
}

void Qmx_TableView::moveToRightOrTop(bool animated, bool noClamp) {
  if (!getContainer()) return;
  moveToOffset(minContainerOffset_withoutLastPadding(), animated, noClamp);
}

void Qmx_TableView::moveToLeftOrTop(bool animated, bool noClamp) {
  // The two axes start at opposite ends of the offset range: left is the maximum x, top is the
  // minimum y.
  if (isHorizontal()) {
    moveToLeftOrBottom(animated, noClamp);
  } else {
    moveToRightOrTop(animated, noClamp);
  }
}

void Qmx_TableView::moveToRightOrBottom(bool animated, bool noClamp) {
  // The far end, mirroring moveToLeftOrTop: minimum x for a horizontal table, maximum y otherwise.
  if (isHorizontal()) {
    moveToRightOrTop(animated, noClamp);
  } else {
    moveToLeftOrBottom(animated, noClamp);
  }
}

void Qmx_TableView::moveToCell(int index, bool animated, bool noClamp) {
  moveToOffset(getCellStartOffset(index), animated, noClamp);
}

void Qmx_TableView::moveToPage(int page, bool animated, bool noClamp) {
  moveToOffset(getPageStartOffset(page), animated, noClamp);
}

void Qmx_TableView::moveToPage_byCell(int index, bool animated, bool noClamp) {
  const int perPage = getNumOfCellsPerPage();
  // Whole division finds the page that holds the cell: index 9 at 4 a page is page 2. A page that
  // holds no cells falls back to 0.
  moveToPage(perPage > 0 ? index / perPage : 0, animated, noClamp);
}

void Qmx_TableView::adjustScrollViewByPage(bool animated, bool noClamp) {
  // A drag of at least pageShiftDistance goes one page on; a shorter one returns to
  // currentBeginCell_. The index is limited here even with noClamp, which is passed on to the
  // offset alone.
  moveToCell(shiftCurrentBeginCell(false), animated, noClamp);
}

// Snaps again because the cell count may have changed; outside a touch the first cell stays, or
// drops to the new limit.
void Qmx_TableView::afterReloadData() { adjustScrollViewByPage(false, false); }

// --- Touches --------------------------------------------------------------------

bool Qmx_TableView::onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) {
  if (touchDelegate_ && !touchDelegate_->isScrollAvailable()) return false;
  if (!TableView::onTouchBegan(touch, event)) return false;
  moved_ = false;
  touched_ = true;
  // The reference point for direction and distance until the next touch; it is stored after the
  // base class accepts the touch.
  beginOffset_ = getContentOffset();
  if (touchDelegate_) touchDelegate_->onTableViewTouchBegan(touch, event);
  return true;
}

// Returns the direction of the latest finger step, or -1 when it runs across the table's axis. A
// step too small to judge returns moveDirect_ itself, so the caller sees no difference.
int Qmx_TableView::classifyStep(const engine::Touch* touch) const {
  const engine::Vec2 now = touch->getLocation();
  const engine::Vec2 before = touch->getPreviousLocation();
  const float dx = std::fabs(now.x - before.x);
  const float dy = std::fabs(now.y - before.y);
  int kind = moveDirect_;
  auto horizontalStep = [&] {
    if (isVertical()) return false;
    kind = kMoveDirectHorizontal;
    return true;
  };
  auto verticalStep = [&] {
    if (isHorizontal()) return false;
    kind = kMoveDirectVertical;
    return true;
  };
  if (dx > 0.001f) {
    // dx is above zero here, so the division is defined. A step of (4, 5) has 51.3° and is
    // horizontal; (4, 6) has 56.31° and is already vertical.
    const float angle = std::atan(dy / dx);
    if (!(angle < kHorizontalStepAngle ? horizontalStep() : verticalStep())) return -1;
  }
  const double wideX = dx;
  const double wideY = dy;
  // Handles steps along a single axis, including a straight vertical one with dx = 0, which the
  // angle test above skips.
  if (wideY > 0.01 && wideX < 0.01 && !verticalStep()) return -1;
  if (wideX > 0.01 && wideY < 0.01 && !horizontalStep()) return -1;
  return kind;
}

void Qmx_TableView::onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) {
  if (allowScroll_) {
    TableView::onTouchMoved(touch, event);
    moved_ = true;
  }
  movedWithTolerance_ = Util_isTouchMoveWithinTolerance(touch, kTapTolerance);
  if (!touchDelegate_) return;
  if (!allowScroll_ || moveDirect_ == kMoveDirectNone) {
    // With no direction set the delegate hears every move; with one set and scrolling off it hears
    // none.
    if (moveDirect_ == kMoveDirectNone) touchDelegate_->onTableViewTouchMoved(touch, event);
    return;
  }
  const int kind = classifyStep(touch);
  if (kind < 0) {
    // A step across the axis: the table lets go of this touch; the owner is not told.
    TableView::onTouchCancelled(touch, event);
    return;
  }
  // A step that matches the set direction is plain scrolling and is not reported.
  if (kind != moveDirect_) touchDelegate_->onTableViewTouchMoved(touch, event);
}

void Qmx_TableView::onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) {
  // The delegate is called before and after the base class. touched_ is cleared last, so a snap
  // started from either call still sees the drag and can change the page.
  if (touchDelegate_) touchDelegate_->onTableViewBeforeTouchEnded(touch, event);
  TableView::onTouchEnded(touch, event);
  if (touchDelegate_) touchDelegate_->onTableViewTouchEnded(touch, event);
  touched_ = false;
}

void Qmx_TableView::onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) {
  TableView::onTouchCancelled(touch, event);
  // A cancelled touch is over: a later snap must not read it as a drag.
  touched_ = false;
  if (touchDelegate_) touchDelegate_->onTableViewTouchCancelled(touch, event);
}

void Qmx_TableView::scrollViewDidStopScrolling(engine::ScrollView* view) {
  // Cleared before the base class and the delegate are told, so both find the tolerance flag
  // already reset.
  movedWithTolerance_ = false;
  TableView::scrollViewDidStopScrolling(view);
  if (touchDelegate_) touchDelegate_->onTableViewStopped(this);
}

void Qmx_TableView::scrollViewDidEndScroll(engine::ScrollView* view) {
  movedWithTolerance_ = false;
  TableView::scrollViewDidEndScroll(view);
}
