// The paged table inside every list: pages of whole cells and their edges,
// page snapping after a released drag and the speed of programmatic moves,
// the filter that hands finger steps across the axis to the owner, and the
// flag that tells a tap from a drag. Touches go through the touch dispatcher;
// time is the harness's virtual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "ProbeList.h"
#include "support/ScreenHarness.h"

namespace {

using engine::ScrollView;
using engine::Size;
using engine::Vec2;
using tabletest::ProbeList;
using testsupport::worldCentre;

class PagedTableViewTest : public tabletest::TableTest {};

TEST_F(PagedTableViewTest, PagesHoldWholeCellsAndTheLastBeginCellFillsAWholePage) {
  ProbeList* owner = list(ScrollView::Direction::Horizontal, 10);
  Qmx_TableView* table = owner->getMainTableView();
  EXPECT_EQ(table->getNumOfCellsPerPage(), 4);
  EXPECT_EQ(table->getNumOfPages(), 3);
  EXPECT_EQ(table->getMaxCellIdx_withoutEmpty(), 6);

  // Clamped, no begin cell leaves the last page partly empty.
  table->setCurrentBeginCell(9);
  EXPECT_EQ(table->shiftCurrentBeginCell(false), 6);
  table->moveToCell(9, false, false);
  EXPECT_EQ(table->getContentOffset(), Vec2(-600, 0));
  EXPECT_EQ(table->getCurrentBeginCell(), 6);
  table->setAutoProcessClampByBoard(false);
  table->setCurrentBeginCell(9);
  EXPECT_EQ(table->shiftCurrentBeginCell(false), 9);
  table->moveToCell(9, false, false);
  EXPECT_EQ(table->getContentOffset(), Vec2(-900, 0));

  // An empty table: the last begin cell computes as -1, the page as 0.
  owner->setNumOfCells(0);
  owner->commitSettings();
  EXPECT_EQ(table->getMaxCellIdx_withoutEmpty(), -1);
  EXPECT_EQ(table->getNumOfPages(), 0);
  EXPECT_EQ(table->calcCurrentPage(Vec2(-250, 0)), 0);
}

TEST_F(PagedTableViewTest, APointIntoAPageCountsAsTheNextAndTheExpandSizeShrinksOnlyThePages) {
  Qmx_TableView* table = list(ScrollView::Direction::Horizontal, 16)->getMainTableView();
  ASSERT_EQ(table->getNumOfPages(), 4);
  // Ceil, as lists have always paged: one point into page 2 is page 3.
  EXPECT_EQ(table->calcCurrentPage(Vec2(-800, 0)), 2);
  EXPECT_EQ(table->calcCurrentPage(Vec2(-801, 0)), 3);
  EXPECT_EQ(table->calcCurrentPage(Vec2(-1, 0)), 1);
  EXPECT_EQ(table->calcCurrentPage(Vec2(-5000, 0)), 3) << "clamped to the last page";
  EXPECT_EQ(table->calcCurrentBeginCell(Vec2(-101, 0)), 2);

  table->setExpandViewSize(Size(100, 0));
  EXPECT_EQ(table->getViewSize(), Size(400, 400));
  EXPECT_EQ(table->getRealViewSize(), Size(300, 400));
  EXPECT_EQ(table->getNumOfCellsPerPage(), 3);
}

TEST_F(PagedTableViewTest, AReleasedDragOfTwentyFivePointsTurnsOnePageAtNineHundredPointsASecond) {
  ProbeList* owner = list(ScrollView::Direction::Horizontal, 10);
  owner->setScrollPageMode(true);
  Qmx_TableView* table = owner->getMainTableView();

  // Two equal finger steps: the first only takes up the drag threshold, so
  // the content follows the second (24 points).
  testsupport::drag(table, Vec2(-48, 0), 2);
  EXPECT_EQ(table->getDestOffset(), Vec2(0, 0)) << "springs back to its page";
  EXPECT_EQ(table->getCurrentPage(), 0);
  ui_.step(0.02);  // the way back takes 24 / 900 s
  EXPECT_LT(table->getContentOffset().x, 0.0f);
  ui_.step(0.01);
  EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));

  testsupport::drag(table, Vec2(-50, 0), 2);
  EXPECT_EQ(table->getDestOffset(), Vec2(-400, 0));
  EXPECT_EQ(table->getCurrentPage(), 1);
  ui_.step(0.40);  // 375 points to go: 0.417 s
  EXPECT_GT(table->getContentOffset().x, -400.0f);
  ui_.step(0.02);
  EXPECT_EQ(table->getContentOffset(), Vec2(-400, 0));

  // Back by one page the other way.
  testsupport::drag(table, Vec2(50, 0), 2);
  EXPECT_EQ(table->getDestOffset(), Vec2(0, 0));
  ui_.step(0.5);
  EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
}

TEST_F(PagedTableViewTest, AnAnimatedMoveOfATableThatScrollsBothWaysTakesATenthOfASecond) {
  Qmx_TableView* table = list(ScrollView::Direction::Both, 10)->getMainTableView();
  table->setContentSize(Size(2000, 2000));
  table->moveToOffset(Vec2(-1500, -1200), true, true);
  ui_.step(0.08);
  EXPECT_NE(table->getContentOffset(), Vec2(-1500, -1200));
  ui_.step(0.04);
  EXPECT_EQ(table->getContentOffset(), Vec2(-1500, -1200));

  table->moveToOffset(Vec2(-10, -10), true, true);
  ui_.step(0.08);
  EXPECT_NE(table->getContentOffset(), Vec2(-10, -10)) << "whatever the distance";
  ui_.step(0.04);
  EXPECT_EQ(table->getContentOffset(), Vec2(-10, -10));
}

TEST_F(PagedTableViewTest, FingerStepsAcrossTheAxisAreHandedToTheOwnerOrEndTheTablesTracking) {
  struct StepCase {
    const char* name;
    ScrollView::Direction direction;
    int moveDirect;
    float degrees;
    bool tracking;  // the table still follows the finger
    int told;       // moves the owner heard
  };
  const StepCase cases[] = {
      {"30° in a vertical table keeping vertical steps", ScrollView::Direction::Vertical, 4, 30, false, 0},
      {"60° in a vertical table is its own", ScrollView::Direction::Vertical, 4, 60, true, 0},
      {"60° in a horizontal table keeping horizontal steps", ScrollView::Direction::Horizontal, 1, 60, false, 0},
      {"50° in a horizontal table counts as horizontal", ScrollView::Direction::Horizontal, 1, 50, true, 0},
      {"a steep step in a two-way table keeping flat ones", ScrollView::Direction::Both, 1, 80, true, 1},
      {"without a move direct every step is told", ScrollView::Direction::Vertical, 0, 30, true, 1},
  };
  for (const StepCase& row : cases) {
    SCOPED_TRACE(row.name);
    ProbeList* owner = list(row.direction, 10, Size(400, 400), Size(100, 100), row.moveDirect);
    Qmx_TableView* table = owner->getMainTableView();
    auto& touches = engine::TouchDispatcher::getInstance();
    const Vec2 centre = worldCentre(table);
    const float radians = row.degrees * static_cast<float>(M_PI) / 180.0f;
    const Vec2 step(20.0f * std::cos(radians), 20.0f * std::sin(radians));
    touches.touchBegan(7, centre);
    touches.touchMoved(7, centre + step);
    EXPECT_EQ(table->getTouchCount() == 1, row.tracking);
    EXPECT_EQ(owner->movesTold, row.told);
    touches.touchEnded(7, centre + step);
    owner->removeFromParent();
  }
}

TEST_F(PagedTableViewTest, TheToleranceFlagIsSetPastFifteenPointsAndClearedWhenScrollingEndsOrStops) {
  Qmx_TableView* table = list(ScrollView::Direction::Horizontal, 10)->getMainTableView();
  auto& touches = engine::TouchDispatcher::getInstance();
  const Vec2 centre = worldCentre(table);
  touches.touchBegan(3, centre);
  touches.touchMoved(3, centre + Vec2(-15, 0));
  EXPECT_FALSE(table->getIsMoved_withTolerance());
  touches.touchMoved(3, centre + Vec2(-16, 0));
  EXPECT_TRUE(table->getIsMoved_withTolerance());
  touches.touchMoved(3, centre + Vec2(-3, 0));
  EXPECT_FALSE(table->getIsMoved_withTolerance()) << "measured from where the finger went down, every step";
  touches.touchMoved(3, centre + Vec2(-40, 0));
  EXPECT_TRUE(table->getIsMoved_withTolerance());
  touches.touchEnded(3, centre + Vec2(-40, 0));
  EXPECT_FALSE(table->getIsMoved_withTolerance()) << "the scroll ended";

  table->setIsMoved_withTolerance(true);
  table->setContentOffsetInDuration(Vec2(-100, 0), 0.1f);
  ui_.step(0.2);
  EXPECT_FALSE(table->getIsMoved_withTolerance()) << "the scrolling stopped";
}

}  // namespace
