#pragma once
// The base of the game's lists. A subclass says how many cells there are and
// how big one is, fills new and recycled cells, and reacts to a tapped cell;
// the rest is here: the inner paged table, settings gathered and applied in
// one commit a frame, fitting the view to a number of visible cells,
// horizontal centring, keeping the scroll position across a reload, moving
// to either end after a reload, page snapping, edge events, and the edge
// arrows. A list that goes away drops its pending HTTP requests, so no reply
// reaches it. Main thread only.
#include <array>
#include <string>

#include "Common/component/Qmx_TableView.h"
#include "Common/component/TableViewArrow.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/TableView.h"

namespace engine {
class Texture2D;
}  // namespace engine

// How the list node stands in the view.
enum CommonAlignment { CommonAlignment_Origin = 3, CommonAlignment_CentreHorizontally = 4 };

class CommonTableView : public engine::Layer,
                        public engine::TableViewDelegate,
                        public engine::TableViewDataSource,
                        public Qmx_TableViewDelegate {
 public:
  // Points a finger may move before a release no longer counts as a tap.
  static constexpr float kTapTolerance = Qmx_TableView::kTapTolerance;

  // --- The Qmx_TableViewDelegate hooks ---
  bool onTableViewTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTableViewTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTableViewBeforeTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTableViewTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTableViewTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTableViewStopped(engine::ScrollView* view) override;

  // Builds the list; `node` is not used. Subclasses call it once.
  virtual void initTableView(const engine::Size& viewSize, engine::ScrollView::Direction direction,
                             engine::TableView::VerticalFillOrder fillOrder, engine::Node* node);
  virtual void onFinishInitializing() {}
  virtual void onReadyToCommitSettings();
  virtual void onFinishCommitSettings() {}
  virtual void onReadyToReloadData();
  virtual void onAfterReloadData();
  // The table's view becomes `size` plus the expand size; reloads from the start.
  virtual void setViewSize(const engine::Size& size);
  virtual void setArrowVisible(bool visible);
  virtual void setNeedArrow(bool need);
  virtual void setAlignment(int alignment);

  // --- The engine table's delegate and data source ---
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  virtual void processTableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t index) override;
  void scrollViewDidScroll(engine::ScrollView* view) override;
  void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}
  ssize_t numberOfCellsInTableView(engine::TableView* table) override;
  engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t index) override;
  virtual void processTableCell(engine::TableViewCell* /*cell*/, ssize_t /*index*/) {}
  virtual void processTableCellExist(engine::TableViewCell* /*cell*/, ssize_t /*index*/) {}

  // --- Counts and sizes for the paged table ---
  virtual engine::Size getOriginCellSize() { return originCellSize_; }
  unsigned int getNumOfCells() override { return numOfCells_; }
  engine::Size getDefaultCellSize() override { return defaultCellSize_; }
  engine::Size getRealDefaultCellSize() override { return getOriginCellSize(); }
  // Scrolling is on while the cells do not all fit (or it is forced); the
  // table always takes the touch.
  bool isScrollAvailable() override;
  // The point (world) lies on the table.
  virtual bool isTouchInside(const engine::Vec2& point);

  // --- Edge events, for lists that react to reaching or leaving their ends ---
  virtual void processEnteringBoundEvent(int /*edge*/) {}
  virtual void processExitingBoundEvent(int /*edge*/) {}
  virtual void processOutOfBoundEvent(int /*edge*/, float /*distance*/) {}
  void checkBoundEvent(bool notify);

  virtual void updateNumOfCellsToShow();
  virtual void updateAlignment();
  virtual bool hasMoreThanOnePage();

  // --- Settings applied by the next commit ---
  void commitSettings();
  // Sets `count` cells and commits, keeping the rows on screen where they
  // were: with `keepPlace` the offset moves by as much as the lowest offset
  // moved (rows appended below or removed). Without it the table shows what
  // the commit shows (the first fill).
  void reloadKeepingOffset(unsigned int count, bool keepPlace);
  virtual bool getSettingDirty() const { return settingDirty_; }
  virtual void setSettingDirty(bool dirty) { settingDirty_ = dirty; }
  void setNumOfCells(unsigned int count);
  // Also sets the origin cell size to `size` minus the cell padding.
  void setDefaultCellSize(const engine::Size& size);
  void setNumOfCellsToShow(float count);
  float getNumOfCellsToShow() const { return numOfCellsToShow_; }
  int getAlignment() const { return alignment_; }
  virtual bool getIsLockViewSize() const { return lockViewSize_; }
  virtual void setIsLockViewSize(bool lock);
  virtual engine::Size getLockViewSize() const { return lockedViewSize_; }
  virtual void setLockViewSize(const engine::Size& size);
  virtual engine::Size getOriginCellSize() const { return originCellSize_; }
  virtual void setOriginCellSize(const engine::Size& size);
  virtual engine::Vec2 getCellPadding() const { return cellPadding_; }
  virtual void setCellPadding(const engine::Vec2& padding);
  void setArrowIcon(const std::string& file);

  // --- Settings that act at once ---
  virtual bool getCheckTouchMoved() const { return checkTouchMoved_; }
  virtual void setCheckTouchMoved(bool check) { checkTouchMoved_ = check; }
  virtual bool getScrollPageMode() const { return scrollPageMode_; }
  virtual void setScrollPageMode(bool on) { scrollPageMode_ = on; }
  virtual bool getKeepScrollDistance() const { return keepScrollDistance_; }
  virtual void setKeepScrollDistance(bool keep) { keepScrollDistance_ = keep; }
  virtual bool getInverseScrollStart() const { return inverseScrollStart_; }
  virtual void setInverseScrollStart(bool inverse) { inverseScrollStart_ = inverse; }
  // Read only when the table is built.
  virtual int getm_nDirect() const { return moveDirect_; }
  virtual void setm_nDirect(int direct) { moveDirect_ = direct; }
  virtual bool getAutoMoveToEnd() const { return autoMoveToEnd_; }
  virtual void setAutoMoveToEnd(bool on) { autoMoveToEnd_ = on; }
  virtual bool getDifferentRefresh() const { return differentRefresh_; }
  virtual void setDifferentRefresh(bool on) { differentRefresh_ = on; }

  // --- Moves and the table ---
  void moveToBegin(bool animated);
  void moveToEnd(bool animated);
  void moveToCurrentScorllDistance();
  void setAllowScroll(bool allow);
  // `reloadKeepingOffset` that keeps the place from the second refill on (the
  // first keeps the table's own start); then scrolling is allowed only while
  // the cells do not all fit, and the list is shown.
  void refillKeepingOffset(unsigned int count);
  // The next `refillKeepingOffset` starts at the table's own start again.
  void forgetKeptOffset() { keptOffsetFilledOnce_ = false; }
  engine::Size getViewSize() const;
  engine::Size getRealViewSize() const;
  engine::Size getExpandViewSize() const;
  void setExpandViewSize(const engine::Size& size);
  Qmx_TableView* getMainTableView() const { return mainTable_; }
  engine::Node* getListNode() const { return listNode_; }

  // --- Arrows ---
  void setArrowDisappear(bool disappear);
  void setArrowIcon(engine::Texture2D* texture);
  void setArrowIconWithSpriteFrameName(const std::string& frameName);
  void setArrowOffset(const engine::Vec2& offset);
  void setArrowPadding(float padding);
  void updateArrows();
  TableViewArrow* getArrow() const { return arrow_; }

  void update(float dt) override;
  void onEnter() override;
  void onExit() override;
  // A list removed with clean-up is done: no reply may reach it any more.
  void cleanup() override;

  // Keeps scrolling on even when every cell fits (two chat lists).
  bool forceScrollable = false;

 protected:
  CommonTableView() = default;
  ~CommonTableView() override;

  void markDirty() { settingDirty_ = true; }
  bool isTouching() const { return touching_; }
  engine::Vec2 getLastTouchLocation() const { return lastTouchLocation_; }

 private:
  void dropPendingRequests();
  void onOutOfBound(int edge, float distance, bool notify);
  void onExitingBound(int edge, bool notify);
  void onEnteringBound(int edge, bool notify);

  engine::Vec2 lastTouchLocation_;
  engine::Node* listNode_ = nullptr;
  engine::Node* innerNode_ = nullptr;
  Qmx_TableView* mainTable_ = nullptr;
  int alignment_ = CommonAlignment_Origin;
  bool settingDirty_ = false;
  float numOfCellsToShow_ = 0.0f;
  unsigned int numOfCells_ = 0;
  engine::Size defaultCellSize_;
  bool lockViewSize_ = false;
  engine::Size lockedViewSize_;
  bool boundStateValid_ = false;
  std::array<bool, kDirectionTypeCount> edgeStates_{};
  TableViewArrow* arrow_ = nullptr;
  bool touching_ = false;
  bool checkTouchMoved_ = true;
  engine::Size originCellSize_;
  engine::Vec2 cellPadding_;
  bool scrollPageMode_ = false;
  bool keepScrollDistance_ = false;
  bool inverseScrollStart_ = false;
  int moveDirect_ = 0;
  engine::Vec2 scrollDistance_;
  bool autoMoveToEnd_ = false;
  bool differentRefresh_ = false;
  // Offsets taken before a kept-offset refill, and whether one has run.
  bool keptOffsetFilledOnce_ = false;
};
