#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/widgets/TableView.h"

namespace {

using engine::Size;
using engine::TableView;
using engine::TableViewCell;
using engine::Vec2;

// A data source and delegate that logs every call in order.
class RecordingTable : public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  explicit RecordingTable(ssize_t count) : count_(count) {}

  Size tableCellSizeForIndex(TableView* /*table*/, ssize_t /*index*/) override { return Size(300, 50); }
  ssize_t numberOfCellsInTableView(TableView* /*table*/) override { return count_; }
  TableViewCell* tableCellAtIndex(TableView* table, ssize_t index) override {
    TableViewCell* cell = table->dequeueCell();
    if (cell) {
      log.push_back("reuse " + std::to_string(index));
      ++reused;
    } else {
      cell = TableViewCell::create();
      cell->setContentSize(Size(300, 50));
      log.push_back("new " + std::to_string(index));
      ++created;
    }
    return cell;
  }
  void tableCellWillRecycle(TableView* /*table*/, TableViewCell* cell) override {
    log.push_back("recycle " + std::to_string(cell->getIdx()));
  }
  void tableCellTouched(TableView* /*table*/, TableViewCell* cell) override {
    log.push_back("touched " + std::to_string(cell->getIdx()));
  }
  void tableCellHighlight(TableView* /*table*/, TableViewCell* cell, engine::Touch* /*touch*/) override {
    log.push_back("highlight " + std::to_string(cell->getIdx()));
  }
  void tableCellUnhighlight(TableView* /*table*/, TableViewCell* cell, engine::Touch* /*touch*/) override {
    log.push_back("unhighlight " + std::to_string(cell->getIdx()));
  }
  void scrollViewDidScroll(engine::ScrollView* /*view*/) override { log.push_back("scroll"); }
  void scrollViewDidStopScrolling(engine::ScrollView* /*view*/) override { log.push_back("stopped"); }
  void scrollViewDidEndScroll(engine::ScrollView* /*view*/) override { log.push_back("ended"); }

  void setCount(ssize_t count) { count_ = count; }
  std::vector<std::string> log;
  int created = 0;
  int reused = 0;

 private:
  ssize_t count_;
};

class TableViewTest : public EngineTest {
 protected:
  void TearDown() override {
    engine::TouchDispatcher::getInstance().removeAllListeners();
    EngineTest::TearDown();
  }

  // A 300 × 250 vertical table (five 50-point rows in sight) at (0, 0) of a
  // running scene, filled top-down.
  TableView* makeTable(RecordingTable& source) {
    engine::Scene* scene = runScene();
    TableView* table = TableView::create(&source, Size(300, 250));
    table->setDelegate(&source);
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    table->reloadData();
    scene->addChild(table);
    source.log.clear();
    return table;
  }

  static std::vector<ssize_t> indicesInUse(const TableView* table) {
    std::vector<ssize_t> indices;
    for (const TableViewCell* cell : table->getCellsInUse()) indices.push_back(cell->getIdx());
    return indices;
  }
};

TEST_F(TableViewTest, ScrollingAHundredRowsReusesNoMoreCellsThanVisiblePlusOne) {
  RecordingTable source(100);
  TableView* table = makeTable(source);
  const Vec2 top = table->getContentOffset();
  EXPECT_FLOAT_EQ(top.y, table->minContainerOffset().y);
  EXPECT_FLOAT_EQ(top.y, 250.0f - 100 * 50.0f);
  EXPECT_LE(indicesInUse(table).size(), 6u);
  EXPECT_EQ(indicesInUse(table).front(), 0);

  // Scroll to the end in 7-point steps (never aligned with the rows).
  for (float y = top.y; y <= 0.0f; y += 7.0f) {
    table->setContentOffset(Vec2(0, y));
    ASSERT_LE(table->getCellsInUse().size(), 6u) << "at offset " << y;
  }
  table->setContentOffset(Vec2(0, 0));
  EXPECT_LE(source.created, 6);
  EXPECT_GT(source.reused, 90);
  EXPECT_EQ(indicesInUse(table).back(), 99);
  EXPECT_LE(table->getCellsInUse().size() + table->getFreeCellCount(), 6u);
  // Each cell in sight sits where its row belongs: row 99 at the bottom.
  EXPECT_FLOAT_EQ(table->cellAtIndex(99)->getPosition().y, 0.0f);
  EXPECT_EQ(table->cellAtIndex(0), nullptr);
}

TEST_F(TableViewTest, OneScrollStepFiresCallbacksInDeviceOrder) {
  RecordingTable source(100);
  TableView* table = makeTable(source);
  const Vec2 top = table->getContentOffset();
  // Exactly rows 0..4 are in sight; nothing was recycled yet, so the first
  // row to come in is a new cell.
  ASSERT_EQ(indicesInUse(table), (std::vector<ssize_t>{0, 1, 2, 3, 4}));
  table->setContentOffset(Vec2(0, top.y + 25.0f));
  EXPECT_EQ(source.log, (std::vector<std::string>{"scroll", "new 5"}));

  // Further down to exactly rows 2..6: rows 0 and 1 leave at the top and row
  // 6 comes in on a reused cell.
  source.log.clear();
  table->setContentOffset(Vec2(0, top.y + 100.0f));
  EXPECT_EQ(source.log, (std::vector<std::string>{"scroll", "recycle 0", "recycle 1", "reuse 6"}));
  EXPECT_EQ(indicesInUse(table), (std::vector<ssize_t>{2, 3, 4, 5, 6}));

  // Back up: the bottom rows are recycled first (highest first), then the top
  // rows are refilled (lowest first).
  source.log.clear();
  table->setContentOffset(top);
  EXPECT_EQ(source.log, (std::vector<std::string>{"scroll", "recycle 6", "recycle 5", "reuse 0", "reuse 1"}));
}

TEST_F(TableViewTest, ReloadResetsOrKeepsTheOffsetAndRecyclesEveryCell) {
  RecordingTable source(100);
  TableView* table = makeTable(source);
  const Vec2 top = table->getContentOffset();
  const Vec2 middle(0, top.y + 1000.0f);
  table->setContentOffset(middle);
  const size_t inUse = table->getCellsInUse().size();

  source.log.clear();
  table->reloadData(true);
  EXPECT_EQ(table->getContentOffset(), middle);
  size_t recycles = 0;
  for (const std::string& entry : source.log) recycles += entry.rfind("recycle", 0) == 0 ? 1 : 0;
  EXPECT_EQ(recycles, inUse);
  EXPECT_NE(table->cellAtIndex(20), nullptr);
  EXPECT_EQ(table->cellAtIndex(0), nullptr);

  // Fewer rows: the kept offset is clamped into the new range (the nearest
  // end is the top here).
  source.setCount(10);
  table->reloadData(true);
  EXPECT_FLOAT_EQ(table->getContentOffset().y, table->minContainerOffset().y);
  EXPECT_NE(table->cellAtIndex(0), nullptr);
  EXPECT_EQ(table->cellAtIndex(9), nullptr);

  source.setCount(100);
  table->setContentOffset(middle);
  table->reloadData();
  EXPECT_EQ(table->getContentOffset(), top);
  EXPECT_NE(table->cellAtIndex(0), nullptr);
  EXPECT_LE(source.created, 6);
}

TEST_F(TableViewTest, TapReportsTouchedBeforeUnhighlightAndADragOnlyUnhighlights) {
  RecordingTable source(100);
  TableView* table = makeTable(source);
  engine::TouchDispatcher& touches = engine::TouchDispatcher::getInstance();

  // Row 0 is at the top (y 200..250 in the view).
  touches.tap(Vec2(100, 225));
  EXPECT_EQ(source.log, (std::vector<std::string>{"highlight 0", "touched 0", "unhighlight 0"}));

  // A drag scrolls and unhighlights; no tap.
  source.log.clear();
  touches.touchBegan(1, Vec2(100, 125));
  touches.touchMoved(1, Vec2(100, 130));   // within the threshold: still a tap
  EXPECT_EQ(source.log, (std::vector<std::string>{"highlight 2"}));
  touches.touchMoved(1, Vec2(100, 160));
  touches.touchMoved(1, Vec2(100, 200));
  touches.touchEnded(1, Vec2(100, 200));
  ASSERT_GE(source.log.size(), 3u);
  EXPECT_EQ(source.log[0], "highlight 2");
  EXPECT_NE(std::find(source.log.begin(), source.log.end(), "unhighlight 2"), source.log.end());
  EXPECT_EQ(std::find(source.log.begin(), source.log.end(), "touched 2"), source.log.end());
  EXPECT_NE(std::find(source.log.begin(), source.log.end(), "ended"), source.log.end());
  EXPECT_GT(table->getContentOffset().y, table->minContainerOffset().y);

  // The slide after release slows down and stops on the virtual clock.
  stepFrames(600, 1.0f / 60.0f);
  EXPECT_FALSE(table->isAnimatingOffset());
  EXPECT_EQ(source.log.back(), "stopped");

  // Hidden before the release: no tap, and the touch is let go, so the next
  // tap is a plain tap again.
  source.log.clear();
  touches.touchBegan(3, Vec2(100, 225));
  table->setVisible(false);
  touches.touchEnded(3, Vec2(100, 225));
  table->setVisible(true);
  ASSERT_FALSE(source.log.empty());
  EXPECT_EQ(source.log.front().rfind("highlight", 0), 0u);
  for (const std::string& entry : source.log) EXPECT_NE(entry.rfind("touched", 0), 0u) << entry;
  EXPECT_EQ(table->getTouchCount(), 0u);

  // Cancelled: unhighlighted, not touched.
  source.log.clear();
  touches.touchBegan(2, Vec2(100, 225));
  touches.touchCancelled(2);
  ASSERT_EQ(source.log.size(), 2u);
  EXPECT_EQ(source.log[1].rfind("unhighlight", 0), 0u);
}

TEST_F(TableViewTest, EveryDirectionAndFillOrderStartsAtItsFirstCell) {
  struct Case {
    const char* name;
    engine::ScrollView::Direction direction;
    TableView::VerticalFillOrder order;
    Vec2 startOffset;    // for 20 cells of 50 in a 250-point view
    Vec2 cellZeroAt;     // where cell 0 sits in the container
  };
  const Case cases[] = {
      {"vertical top-down", engine::ScrollView::Direction::Vertical, TableView::VerticalFillOrder::TopDown,
       {0, 250 - 1000}, {0, 950}},
      {"vertical bottom-up", engine::ScrollView::Direction::Vertical, TableView::VerticalFillOrder::BottomUp,
       {0, 0}, {0, 0}},
      {"horizontal", engine::ScrollView::Direction::Horizontal, TableView::VerticalFillOrder::TopDown, {0, 0},
       {0, 0}},
  };
  for (const Case& c : cases) {
    // Square cells so that the horizontal case uses the same numbers.
    class SquareSource : public RecordingTable {
     public:
      SquareSource() : RecordingTable(20) {}
      Size tableCellSizeForIndex(TableView*, ssize_t) override { return Size(50, 50); }
    } source;
    engine::RefPtr<TableView> table = TableView::create(&source, Size(250, 250));
    table->setDirection(c.direction);
    table->setVerticalFillOrder(c.order);
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), c.startOffset) << c.name;
    ASSERT_NE(table->cellAtIndex(0), nullptr) << c.name;
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), c.cellZeroAt) << c.name;
    EXPECT_EQ(indicesInUse(table.get()), (std::vector<ssize_t>{0, 1, 2, 3, 4})) << c.name;
    // Index at a container point, on a cell edge the later cell wins.
    const Vec2 edge = c.direction == engine::ScrollView::Direction::Horizontal ? Vec2(100, 10)
                      : c.order == TableView::VerticalFillOrder::TopDown ? Vec2(10, 900)
                                                                        : Vec2(10, 100);
    EXPECT_EQ(table->indexFromOffset(edge), 2) << c.name;
    EXPECT_EQ(table->indexFromOffset(edge, true), 1) << c.name;
  }
}

TEST_F(TableViewTest, AnimatedOffsetMovesOnTheVirtualClockAndReportsTheStop) {
  RecordingTable source(100);
  TableView* table = makeTable(source);
  const Vec2 top = table->getContentOffset();
  table->setContentOffsetInDuration(Vec2(0, top.y + 500.0f), 0.5f);
  stepFrames(1, 0.25f);
  EXPECT_NEAR(table->getContentOffset().y, top.y + 250.0f, 0.01f);
  EXPECT_TRUE(table->isAnimatingOffset());
  stepFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(table->getContentOffset().y, top.y + 500.0f);
  EXPECT_FALSE(table->isAnimatingOffset());
  EXPECT_EQ(std::count(source.log.begin(), source.log.end(), "stopped"), 1);
  EXPECT_NE(table->cellAtIndex(10), nullptr);

  // An owner that stops the table's scheduled work stops the move where it is.
  table->setContentOffsetInDuration(top, 1.0f);
  stepFrames(1, 0.5f);
  table->unscheduleAllCallbacks();
  EXPECT_FALSE(table->isAnimatingOffset());
  const Vec2 stoppedAt = table->getContentOffset();
  stepFrames(4, 0.5f);
  EXPECT_EQ(table->getContentOffset(), stoppedAt);
}

}  // namespace
