/*
 * Wraps a scrolling table so that its settings can be changed one by one and take effect together.
 * Most setters just store a value and mark the settings dirty; while the node is on stage,
 * update() calls commitSettings(), which derives the cell size, reloads the table, restores or
 * moves the scroll position, then fits the view, the alignment and the arrows. The object is also
 * the table's data source and delegate: it hands out cells filled by the process hooks and turns
 * scroll offsets into edge events for the arrows and for subclasses. Calls that act on the table
 * do nothing before initTableView() has created it.
 */
#include "Common/component/CommonTableView.h"

#include <cmath>

#include "engine/http/HttpClient.h"
#include "engine/touch/Touch.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/NodeHelpers.h"

// Repeats what cleanup() does, so that an object destroyed without a cleanup leaves no request
// behind that targets it.
CommonTableView::~CommonTableView() { dropPendingRequests(); }

void CommonTableView::cleanup() {
  dropPendingRequests();
  Layer::cleanup();
}

void CommonTableView::dropPendingRequests() {
  // The client is fetched only if it already exists; without one there can be no request to drop.
  if (engine::HttpClient::hasInstance()) engine::HttpClient::getInstance()->removeRequestByTarget(this);
}

// --- Building --------------------------------------------------------------------

void CommonTableView::initTableView(const engine::Size& viewSize, engine::ScrollView::Direction direction,
                                    engine::TableView::VerticalFillOrder fillOrder, engine::Node* /*node*/) {
  // Cleared first because setArrowVisible() at the end marks the settings dirty again, which makes
  // the next update() do the first commit.
  settingDirty_ = false;
  listNode_ = engine::Node::create();
  addChild(listNode_);
  innerNode_ = engine::Node::create();
  listNode_->addChild(innerNode_);
  lockedViewSize_ = viewSize;

  mainTable_ = Qmx_TableView::create(this, viewSize);
  mainTable_->setDirection(direction);
  mainTable_->setVerticalFillOrder(fillOrder);
  mainTable_->setPosition(0.0f, 0.0f);
  mainTable_->setDelegate(this);
  mainTable_->setTouchDelegate(this);
  mainTable_->setTag(0);
  mainTable_->setMoveDirect(moveDirect_);
  listNode_->addChild(mainTable_);

  arrow_ = TableViewArrow::create();
  arrow_->setVisible(false);
  arrow_->setNeedArrow(false);
  addChild(arrow_);
  arrow_->setViewDirection(direction);
  arrow_->setFillOrder(fillOrder);
  arrow_->setReferenceSize(mainTable_->getRealViewSize());

  setArrowVisible(false);
  onFinishInitializing();
}

// --- Committing ------------------------------------------------------------------

void CommonTableView::reloadKeepingOffset(unsigned int count, bool keepPlace) {
  // Commits at once instead of waiting for update(), because the new minimum offset is needed
  // here. The offset then moves by as much as the minimum did, which keeps its distance from the
  // minimum. With an old minimum of -200, an offset of -50 and a new minimum of -400, the offset
  // becomes -250, still 150 above the minimum.
  Qmx_TableView* table = getMainTableView();
  // Both values must be read before the commit, since the reload changes them.
  const engine::Vec2 savedOffset = table ? table->getContentOffset() : engine::Vec2();
  const engine::Vec2 savedMin = table ? table->minContainerOffset() : engine::Vec2();
  setNumOfCells(count);
  setSettingDirty(true);
  commitSettings();
  if (!keepPlace || !table) return;
  const engine::Vec2 newMin = table->minContainerOffset();
  const bool horizontal = table->getDirection() == engine::ScrollView::Direction::Horizontal;
  const float newAxis = horizontal ? newMin.x : newMin.y;
  const float savedAxis = horizontal ? savedMin.x : savedMin.y;
  // Only while both fills overflow the view: a list shorter than its view
  // has no place to keep.
  if (newAxis < 0.0f && savedAxis < 0.0f) {
    engine::Vec2 offset = savedOffset;
    (horizontal ? offset.x : offset.y) += newAxis - savedAxis;
    // Comes after the commit, so it overrides any position that onAfterReloadData() has set.
    table->setContentOffset(offset, false);
  }
}

void CommonTableView::commitSettings() {
  // The order matters: the cell size must be ready before the reload asks for it, and the
  // alignment and arrows depend on the result. The flag is cleared last, so a setting changed
  // inside one of the hooks does not bring on another commit; a hook that wants to affect this one
  // has to set its values in onReadyToCommitSettings().
  if (!settingDirty_) return;
  onReadyToCommitSettings();
  if (mainTable_) {
    onReadyToReloadData();
    mainTable_->reloadData(differentRefresh_);
    onAfterReloadData();
  }
  if (!differentRefresh_) updateNumOfCellsToShow();
  updateAlignment();
  if (scrollPageMode_ && mainTable_) mainTable_->afterReloadData();
  updateArrows();
  onFinishCommitSettings();
  settingDirty_ = false;
}

void CommonTableView::onReadyToCommitSettings() {
  // The slot is the bare cell plus its padding: 100 x 80 with a padding of 10 and 5 gives 110 x
  // 85. Being worked out at each commit, it follows a change of either value, in whichever order
  // they were set.
  const engine::Size origin = getOriginCellSize();
  defaultCellSize_ = engine::Size(origin.width + cellPadding_.x, origin.height + cellPadding_.y);
}

void CommonTableView::onReadyToReloadData() {
  if (!mainTable_ || !mainTable_->getContainer()) return;
  // Measured before the reload, while the offset and the minimum still belong to the old content;
  // moveToCurrentScorllDistance() applies it to the new minimum.
  scrollDistance_ = mainTable_->getContentOffset() - mainTable_->minContainerOffset_withoutLastPadding();
}

void CommonTableView::onAfterReloadData() {
  // Makes the next checkBoundEvent() forget the edges of the old content. Below, keeping the
  // scroll distance takes precedence over moving to the end.
  boundStateValid_ = false;
  if (keepScrollDistance_) {
    moveToCurrentScorllDistance();
  } else if (autoMoveToEnd_) {
    if (hasMoreThanOnePage()) {
      moveToEnd(false);
    } else {
      moveToBegin(false);
    }
  }
}

void CommonTableView::moveToCurrentScorllDistance() {
  if (!mainTable_ || !mainTable_->getContainer()) return;
  // A scroll animation still running would go on changing the offset after it is set here.
  mainTable_->stopAnimations();
  // For a vertical table, an old offset of -150 over a minimum of -200 left a distance of 50; if
  // the minimum is now -500, the offset becomes -450. The axis that does not scroll is set to 0.
  const engine::Vec2 low = mainTable_->minContainerOffset_withoutLastPadding();
  engine::Vec2 offset;
  switch (mainTable_->getDirection()) {
    case engine::ScrollView::Direction::Horizontal:
      offset = engine::Vec2(scrollDistance_.x + low.x, 0.0f);
      break;
    case engine::ScrollView::Direction::Vertical:
      offset = engine::Vec2(0.0f, scrollDistance_.y + low.y);
      break;
    case engine::ScrollView::Direction::Both:
      offset = scrollDistance_ + low;
      break;
    case engine::ScrollView::Direction::None:
      break;
  }
  mainTable_->setContentOffset(offset, false);
}

void CommonTableView::updateNumOfCellsToShow() {
  // A view locked to a non-empty size keeps it, whatever number of cells is asked for.
  if (lockViewSize_ && lockedViewSize_ != engine::Size()) return;
  if (!(numOfCellsToShow_ > 0.0f) || !mainTable_) return;
  engine::Size size = defaultCellSize_;
  const engine::ScrollView::Direction direction = mainTable_->getDirection();
  if (direction == engine::ScrollView::Direction::Horizontal || direction == engine::ScrollView::Direction::Both) {
    // One padding comes off because the last cell shown needs no gap after it. Showing 3.5 cells
    // in slots of 110 with a padding of 10 gives 375, with the last cell cut in half.
    size.width = numOfCellsToShow_ * defaultCellSize_.width - cellPadding_.x;
  }
  if (direction == engine::ScrollView::Direction::Vertical || direction == engine::ScrollView::Direction::Both) {
    size.height = numOfCellsToShow_ * defaultCellSize_.height - cellPadding_.y;
  }
  setViewSize(size);
}

void CommonTableView::updateAlignment() {
  if (!listNode_) return;
  // An alignment that is neither of the two handled here leaves the list where it was.
  if (alignment_ == CommonAlignment_Origin) {
    listNode_->setPosition(0.0f, 0.0f);
    return;
  }
  if (alignment_ != CommonAlignment_CentreHorizontally || !mainTable_) return;
  const float cellWidth = defaultCellSize_.width - cellPadding_.x;
  const float width = getContentSize().width;
  int shown = static_cast<int>(numOfCellsToShow_);
  // With no number of cells set, it is estimated from the width and then capped by the real count.
  // For a width of 500, slots of 110, a padding of 10 and 3 cells: 500 / 100 gives 5, capped to 3;
  // these take 320, so the list moves right by 90.
  if (shown == 0 && cellWidth != 0.0f) shown = static_cast<int>(width / cellWidth);
  if (static_cast<unsigned int>(shown > 0 ? shown : 0) > numOfCells_) shown = static_cast<int>(numOfCells_);
  // Back to the left edge first, so that a list now too wide to centre does not keep an earlier
  // shift.
  listNode_->setPosition(0.0f, 0.0f);
  if (shown <= 0) return;
  const float cellsWidth = static_cast<float>(shown) * defaultCellSize_.width - cellPadding_.x;
  if (cellsWidth < width) listNode_->setPosition((width - cellsWidth) * 0.5f, 0.0f);
}

bool CommonTableView::hasMoreThanOnePage() { return mainTable_ && mainTable_->getNumOfCellsPerPage() > 1; }

// However many settings change within a frame, they cost one commit. Off stage there is no update,
// so changes wait until the node enters again or commitSettings() is called directly.
void CommonTableView::update(float /*dt*/) { commitSettings(); }

void CommonTableView::onEnter() {
  Layer::onEnter();
  scheduleUpdate();
}

void CommonTableView::onExit() {
  unscheduleUpdate();
  Layer::onExit();
}

// --- Settings --------------------------------------------------------------------

void CommonTableView::setNumOfCells(unsigned int count) {
  numOfCells_ = count;
  markDirty();
}

// Takes the size with padding included and stores the bare size as well, since the next commit
// rebuilds the slot from that. The padding in force now is the one subtracted; a later
// setCellPadding() therefore changes the slot, not the bare cell.
void CommonTableView::setDefaultCellSize(const engine::Size& size) {
  defaultCellSize_ = size;
  originCellSize_ = engine::Size(size.width - cellPadding_.x, size.height - cellPadding_.y);
  markDirty();
}

void CommonTableView::setNumOfCellsToShow(float count) {
  numOfCellsToShow_ = count;
  markDirty();
}

void CommonTableView::setAlignment(int alignment) {
  alignment_ = alignment;
  markDirty();
}

void CommonTableView::setIsLockViewSize(bool lock) {
  lockViewSize_ = lock;
  markDirty();
}

void CommonTableView::setLockViewSize(const engine::Size& size) {
  lockedViewSize_ = size;
  markDirty();
}

void CommonTableView::setOriginCellSize(const engine::Size& size) {
  originCellSize_ = size;
  markDirty();
}

void CommonTableView::setCellPadding(const engine::Vec2& padding) {
  cellPadding_ = padding;
  markDirty();
}

// --- The table -------------------------------------------------------------------

void CommonTableView::moveToBegin(bool animated) {
  if (!mainTable_) return;
  // With inverseScrollStart_ the list begins at its right or bottom end, so the two moves trade
  // places here and in moveToEnd().
  if (inverseScrollStart_) {
    mainTable_->moveToRightOrBottom(animated, false);
  } else {
    mainTable_->moveToLeftOrTop(animated, false);
  }
}

void CommonTableView::moveToEnd(bool animated) {
  if (!mainTable_) return;
  if (inverseScrollStart_) {
    mainTable_->moveToLeftOrTop(animated, false);
  } else {
    mainTable_->moveToRightOrBottom(animated, false);
  }
}

void CommonTableView::setAllowScroll(bool allow) {
  if (mainTable_) mainTable_->setIsAllowScroll(allow);
}

void CommonTableView::refillKeepingOffset(unsigned int count) {
  // The first fill has no earlier place to keep, so it only sets the flag; later fills keep the
  // position.
  const bool keepPlace = keptOffsetFilledOnce_;
  keptOffsetFilledOnce_ = true;
  reloadKeepingOffset(count, keepPlace);
  // Scrolling needs more cells than the view shows: with 4 to show, 4 cells stay fixed and 5 can
  // scroll.
  setAllowScroll(static_cast<float>(count) > getNumOfCellsToShow());
  setVisible(true);
}

engine::Size CommonTableView::getViewSize() const { return mainTable_ ? mainTable_->getViewSize() : engine::Size(); }

engine::Size CommonTableView::getRealViewSize() const {
  return mainTable_ ? mainTable_->getRealViewSize() : engine::Size();
}

engine::Size CommonTableView::getExpandViewSize() const {
  return mainTable_ ? mainTable_->getExpandViewSize() : engine::Size();
}

void CommonTableView::setExpandViewSize(const engine::Size& size) {
  if (mainTable_) mainTable_->setExpandViewSize(size);
}

void CommonTableView::setViewSize(const engine::Size& size) {
  if (!mainTable_) return;
  // The size is given without the expansion, which is added here. The table is reloaded directly,
  // so the hooks around the reload in commitSettings() do not run for it.
  const engine::Size expand = mainTable_->getExpandViewSize();
  mainTable_->setViewSize(engine::Size(size.width + expand.width, size.height + expand.height));
  mainTable_->reloadData(false);
  updateArrows();
}

bool CommonTableView::isTouchInside(const engine::Vec2& point) {
  if (!mainTable_) return false;
  // The box is converted to the root UI node, so the point must be given in that node's
  // coordinates.
  const engine::Rect box =
      Util_transformBoundingBox(Util_boundingBoxLocal(mainTable_), mainTable_, getRootUINode());
  return box.containsPoint(point);
}

// --- Data source and delegate ------------------------------------------------------

engine::TableViewCell* CommonTableView::tableCellAtIndex(engine::TableView* table, ssize_t index) {
  // A recycled cell goes to processTableCellExist() and a new one to processTableCell(). The
  // recycled cell may have shown another index, so whatever depends on the index must be set
  // again.
  if (engine::TableViewCell* cell = table->dequeueCell()) {
    processTableCellExist(cell, index);
    return cell;
  }
  engine::TableViewCell* cell = engine::TableViewCell::create();
  processTableCell(cell, index);
  return cell;
}

ssize_t CommonTableView::numberOfCellsInTableView(engine::TableView* /*table*/) {
  return static_cast<ssize_t>(numOfCells_);
}

engine::Size CommonTableView::tableCellSizeForIndex(engine::TableView* /*table*/, ssize_t /*index*/) {
  // The padding is part of the cell's size here, which is how the gaps between cells come about.
  return defaultCellSize_;
}

void CommonTableView::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
  if (checkTouchMoved_ && mainTable_ && mainTable_->getIsMoved_withTolerance()) {
    // The finger moved too far for a tap.
    mainTable_->setIsMoved_withTolerance(false);
    return;
  }
  processTableCellTouched(table, cell);
}

void CommonTableView::scrollViewDidScroll(engine::ScrollView* /*view*/) { checkBoundEvent(true); }

bool CommonTableView::isScrollAvailable() {
  if (mainTable_) {
    // Called for its effect, which is to allow or stop the table's scrolling; the result is true
    // either way.
    mainTable_->setIsAllowScroll(numOfCellsToShow_ < static_cast<float>(numOfCells_) || forceScrollable);
  }
  return true;
}

// --- Touches ---------------------------------------------------------------------

bool CommonTableView::onTableViewTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {
  touching_ = true;
  return true;
}

void CommonTableView::onTableViewTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {}

void CommonTableView::onTableViewBeforeTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  lastTouchLocation_ = touch->getLocationInView();
}

void CommonTableView::onTableViewTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {
  // Snaps to a page only after a real move, so a plain tap leaves the page as it is.
  if (scrollPageMode_ && mainTable_ && mainTable_->getIsMoved()) mainTable_->adjustScrollViewByPage(true, false);
  touching_ = false;
}

void CommonTableView::onTableViewTouchCancelled(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {
  touching_ = false;
}

void CommonTableView::onTableViewStopped(engine::ScrollView* /*view*/) {}

// --- Edges -----------------------------------------------------------------------

void CommonTableView::checkBoundEvent(bool notify) {
  if (!mainTable_ || !mainTable_->getContainer()) return;
  const engine::Vec2 o = mainTable_->getContentOffset();
  const engine::Vec2 lo = mainTable_->minContainerOffset_withoutLastPadding();
  const engine::Vec2 hi = mainTable_->maxContainerOffset();
  // The entries stand for x at its maximum, x at its minimum, y at its minimum and y at its
  // maximum. The two arrays must share this order, as the index is handed on as the edge number.
  const std::array<bool, kDirectionTypeCount> atEdge{o.x >= hi.x, o.x <= lo.x, o.y <= lo.y, o.y >= hi.y};
  const std::array<float, kDirectionTypeCount> distance{std::fabs(o.x - hi.x), std::fabs(o.x - lo.x),
                                                        std::fabs(o.y - lo.y), std::fabs(o.y - hi.y)};
  // After a reload no edge counts as reached, so those the new content rests on are reported
  // afresh.
  if (!boundStateValid_) {
    edgeStates_.fill(false);
    boundStateValid_ = true;
  }
  for (int edge = 0; edge < kDirectionTypeCount; ++edge) {
    if (!Util_isScrollViewEdgeActive(mainTable_->getDirection(), edge)) continue;
    const size_t at = static_cast<size_t>(edge);
    if (atEdge[at]) {
      // Runs on each check while the offset is at or past the edge, whereas the other two calls
      // run once per change: onExitingBound() on reaching the edge, onEnteringBound() on leaving
      // it. With a minimum y of -200, an offset of -210 reports a distance of 10.
      onOutOfBound(edge, distance[at], notify);
      if (!edgeStates_[at]) onExitingBound(edge, notify);
    } else if (edgeStates_[at]) {
      onEnteringBound(edge, notify);
    }
  }
  // Stored after the loop, which compares against the previous states.
  edgeStates_ = atEdge;
}

void CommonTableView::onOutOfBound(int edge, float distance, bool notify) {
  if (notify) processOutOfBoundEvent(edge, distance);
}

void CommonTableView::onExitingBound(int edge, bool notify) {
  // The arrow follows even when notify is false; that flag only holds back the hook for
  // subclasses. updateArrows() uses this to refresh the arrows silently.
  if (arrow_) arrow_->setAtBound(edge, true);
  if (notify) processExitingBoundEvent(edge);
}

void CommonTableView::onEnteringBound(int edge, bool notify) {
  if (arrow_) arrow_->setAtBound(edge, false);
  if (notify) processEnteringBoundEvent(edge);
}

// --- Arrows ----------------------------------------------------------------------

void CommonTableView::updateArrows() {
  if (!arrow_ || !mainTable_) return;
  checkBoundEvent(false);
  arrow_->setViewDirection(mainTable_->getDirection());
  arrow_->setFillOrder(mainTable_->getVerticalFillOrder());
  arrow_->setReferenceSize(mainTable_->getRealViewSize());
}

void CommonTableView::setArrowVisible(bool visible) {
  if (!arrow_) return;
  // Sets the arrow's node and its inner arrow setting together; setArrowDisappear() changes the
  // node alone and leaves that setting as it is.
  arrow_->setVisible(visible);
  arrow_->setArrowVisible(visible);
  markDirty();
}

void CommonTableView::setNeedArrow(bool need) {
  if (arrow_) arrow_->setNeedArrow(need);
}

void CommonTableView::setArrowDisappear(bool disappear) {
  if (arrow_) arrow_->setVisible(!disappear);
}

void CommonTableView::setArrowIcon(const std::string& file) {
  // An empty name keeps the current picture. The arrow's direction, fill order and reference size
  // are brought up to date before the new picture is loaded, as in the other setters below.
  if (!arrow_ || file.empty()) return;
  updateArrows();
  arrow_->initWithFile(file);
  markDirty();
}

void CommonTableView::setArrowIcon(engine::Texture2D* texture) {
  if (!arrow_ || !texture) return;
  updateArrows();
  arrow_->initWithTexture(texture);
}

void CommonTableView::setArrowIconWithSpriteFrameName(const std::string& frameName) {
  if (!arrow_ || frameName.empty()) return;
  updateArrows();
  arrow_->initWithSpriteFrameName(frameName);
}

void CommonTableView::setArrowOffset(const engine::Vec2& offset) {
  if (!arrow_) return;
  updateArrows();
  arrow_->setOffset(offset);
}

void CommonTableView::setArrowPadding(float padding) {
  if (!arrow_) return;
  updateArrows();
  arrow_->setPadding(padding);
}
