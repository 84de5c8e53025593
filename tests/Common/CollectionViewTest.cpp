// The collection view: the grid's columns, rows and content for both
// directions, placing and hit-testing, only the items in sight kept while
// scrolling (recycled items taking taps at their new index), highlight and
// tap rules with a second finger and a release outside, reloads, and
// inserts and removes that keep every index shown once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Common/component/CollectionView.h"
#include "WidgetTestSupport.h"

namespace {

using engine::ScrollView;
using engine::Size;
using engine::Vec2;

// A grid of `count` items named "item<index>", which writes what it hears.
class ProbeGrid : public CollectionViewDataSource, public CollectionViewDelegate {
 public:
  Size itemSizeForTable(CollectionView*) override { return itemSize; }
  // A free item is taken first and a new one is made only when there is none, so made counts real
  // creations and shows how well the view recycles.
  CollectionViewItem* CollectionItemAtIndex(CollectionView* view, int index) override {
    CollectionViewItem* item = view->dequeueItem();
    if (!item) {
      item = CollectionViewItem::create();
      item->setContentSize(itemSize);
      // The index is read from the sender at the moment of the click. A recycled item keeps this
      // callback, and a number captured here would still name the index it was made for.
      item->setCallback([this](engine::Object* sender) {
        log.push_back("click " + std::to_string(static_cast<CollectionViewItem*>(sender)->getIndex()));
      });
      ++made;
    }
    // The name is set for new and recycled items alike. expectEachIndexOnce compares it with the
    // index to tell whether a reused item was filled again.
    item->setName("item" + std::to_string(index));
    return item;
  }
  int numberOfItemsInCollectionView(CollectionView*) override { return count; }
  void collectionItemTouched(CollectionView*, CollectionViewItem* item) override {
    log.push_back("touched " + std::to_string(item->getIndex()));
  }
  void collectionItemHighlight(CollectionView*, CollectionViewItem* item) override {
    log.push_back("highlight " + std::to_string(item->getIndex()));
  }
  void collectionItemUnhighlight(CollectionView*, CollectionViewItem* item) override {
    log.push_back("unhighlight " + std::to_string(item->getIndex()));
  }

  Size itemSize{100, 100};
  int count = 0;
  int made = 0;
  // Two sources write here in the order they happen: the "click" lines come from the items' own
  // callbacks, the others from the view's calls to its delegate.
  std::vector<std::string> log;
};

// One probe is data source and delegate of every grid a test makes, so count and log are shared
// between grids. A test that makes a second grid changes the count for the first one too.
class CollectionViewTest : public widgettest::WidgetTest {
 protected:
  // A grid at (100, 100) on the stage, with bounce off, reloaded.
  CollectionView* grid(int count, const Size& view, const Size& space = Size(14, 14),
                       ScrollView::Direction direction = ScrollView::Direction::Vertical) {
    // The count has to be in place before reloadData, which builds the grid from what the source
    // answers.
    probe_.count = count;
    CollectionView* made = CollectionView::create(&probe_, view);
    made->setDirection(direction);
    made->setMinSpace(space);
    made->setBounceable(false);
    made->setDelegate(&probe_);
    made->setPosition(100, 100);
    // The reload comes after direction, space and bounce are set, so the grid is laid out once
    // with all of them.
    made->reloadData();
    return show(made);
  }
  // Every item in sight shows a distinct index at its own place.
  static void expectEachIndexOnce(CollectionView* view) {
    std::set<int> seen;
    for (CollectionViewItem* item : view->getItemsInUse()) {
      // insert returns false in its second member when the index was already there, which is how a
      // duplicate shows up.
      EXPECT_TRUE(seen.insert(item->getIndex()).second) << "index " << item->getIndex() << " twice";
      EXPECT_EQ(item->getPosition(), view->positionOfIndex(item->getIndex())) << item->getIndex();
      EXPECT_EQ(item->getName(), "item" + std::to_string(item->getIndex()));
    }
  }

  ProbeGrid probe_;
};

TEST_F(CollectionViewTest, ColumnsRowsAndContentFollowTheItemsSpaceAndView) {
  struct Row {
    const char* name;
    int count;
    Size space;
    Size view;
    ScrollView::Direction direction;
    int columns;
    int rows;
    Size content;
  };
  // Columns come from the item plus its space: 480 / 114 gives 4, ten items then need 3 rows, and
  // 3 * 114 = 342. Content shorter than the view is stretched to it, as 342 becomes 400. Three
  // items of 100 in a width of 300 get two columns, a view too narrow for one item still gets one,
  // and an empty grid has no content size at all.
  const Row rows[] = {
      {"ten in 480 with a space of 14", 10, Size(14, 14), Size(480, 300), ScrollView::Direction::Vertical, 4, 3,
       Size(480, 342)},
      {"a view taller than the rows", 10, Size(14, 14), Size(480, 400), ScrollView::Direction::Vertical, 4, 3,
       Size(480, 400)},
      {"three that fit exactly", 3, Size(0, 0), Size(300, 300), ScrollView::Direction::Vertical, 2, 2,
       Size(300, 300)},
      {"narrower than one item", 3, Size(0, 0), Size(60, 300), ScrollView::Direction::Vertical, 1, 3,
       Size(60, 300)},
      {"both ways is a vertical grid", 10, Size(14, 14), Size(480, 300), ScrollView::Direction::Both, 4, 3,
       Size(480, 342)},
      {"horizontal", 10, Size(0, 0), Size(600, 250), ScrollView::Direction::Horizontal, 5, 2, Size(600, 250)},
      {"empty", 0, Size(0, 0), Size(300, 250), ScrollView::Direction::Vertical, 0, 0, Size(0, 0)},
  };
  for (const Row& row : rows) {
    CollectionView* view = grid(row.count, row.view, row.space, row.direction);
    EXPECT_EQ(view->getColumns(), row.columns) << row.name;
    EXPECT_EQ(view->getRows(), row.rows) << row.name;
    EXPECT_EQ(view->getContainer()->getContentSize(), row.content) << row.name;
    // Where 342 of content meets a view of 300, only 42 are hidden. That is less than a row of
    // 114, so the last row still shows in part and its items are kept.
    EXPECT_EQ(static_cast<int>(view->getItemsInUse().size()), row.count) << row.name << ": all in sight";
    // The grid is taken away before the next one is made at the same place.
    view->removeFromParent();
  }
}

TEST_F(CollectionViewTest, ItemsArePlacedByTheirCentreInACentredBlockAndFoundByPoint) {
  CollectionView* view = grid(10, Size(480, 300));
  // Four columns of 114 leave 12 on each side; rows run from the top of 342.
  EXPECT_EQ(view->positionOfIndex(0), Vec2(69, 285));
  // Index 5 is column 1 of row 1: x = 12 + 114 + 57 = 183 and y = 342 - 114 - 57 = 171.
  EXPECT_EQ(view->positionOfIndex(5), Vec2(183, 171));
  EXPECT_EQ(view->itemAtIndex(5)->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(view->indexFromOffset(Vec2(5, 330)), 0) << "left of the block, less than an item away";
  // The margin comes off first: (130 - 12) / 114 gives column 1, and (342 - 200) / 114 gives row
  // 1, so the index is 1 * 4 + 1 = 5.
  EXPECT_EQ(view->indexFromOffset(Vec2(130, 200)), 5);
  // This point falls in column 2 of row 2, which would be index 10, while ten items end at 9.
  EXPECT_EQ(view->indexFromOffset(Vec2(300, 10)), -1) << "beyond the last item";
  // The offset is the height of the view less that of the content, 300 - 342 = -42.
  EXPECT_EQ(view->getContentOffset(), Vec2(0, -42)) << "the first row at the top";

  CollectionView* across = grid(10, Size(300, 250), Size(0, 0), ScrollView::Direction::Horizontal);
  EXPECT_EQ(across->positionOfIndex(0), Vec2(50, 175)) << "two rows of 100 centred in 250";
  // A horizontal grid counts down each column before it goes on to the next. With two rows, index
  // 3 is the lower item of the second column: x = 100 + 50, y = 250 - 25 - 100 - 50 = 75.
  EXPECT_EQ(across->positionOfIndex(3), Vec2(150, 75));
  EXPECT_EQ(across->indexFromOffset(Vec2(150, 75)), 3);
  EXPECT_EQ(across->indexFromOffset(Vec2(10, 240)), 0) << "above the block, less than an item away";
  EXPECT_EQ(across->getContentOffset(), Vec2(0, 0));
}

TEST_F(CollectionViewTest, ScrollingKeepsOnlyTheItemsInSightAndARecycledItemTakesTheNextTap) {
  CollectionView* view = grid(200, Size(480, 300));
  const size_t inSight = view->getItemsInUse().size();
  // A view of 300 can touch at most four rows of 114, which makes 16 items.
  EXPECT_LE(inSight, 16u);
  testsupport::drag(view, Vec2(0, 120), 6);
  // Two seconds pass so that movement left over from the drag can run out before the offset is
  // read.
  ui_.step(2.0);
  // Adding to y lifts the content and brings later rows into sight. 1140 is ten rows of 114, so
  // the indices move on by 40 and no item from before the jump can keep its index.
  view->setContentOffset(Vec2(0, view->getContentOffset().y + 1140), false);  // ten rows further
  // This is a copy, so the list stays as it was while the test goes on to tap.
  const std::vector<CollectionViewItem*> shown = view->getItemsInUse();
  // The limit is 17, one above four full rows, because of the extra corner item explained below.
  EXPECT_LE(shown.size(), 17u);
  EXPECT_GT(view->getFreeItemCount(), 0u);
  EXPECT_LE(probe_.made, 24) << "items are reused, not made for every index";
  const engine::Rect sight = view->getViewRect();
  // The bottom-right corner in the right margin counts as the next row's
  // first item, which may lie just below the view.
  for (CollectionViewItem* item : std::vector<CollectionViewItem*>(shown.begin(), shown.end() - 1)) {
    // 57 is half a row of 114. Adding or subtracting it asks whether some part of the item's cell
    // still touches the view, so rows cut by an edge pass.
    const Vec2 centre = testsupport::worldCentre(item);
    EXPECT_GT(centre.y + 57, sight.getMinY()) << item->getIndex() << " is out of sight";
    EXPECT_LT(centre.y - 57, sight.getMaxY()) << item->getIndex() << " is out of sight";
  }
  expectEachIndexOnce(view);

  // An item from the middle of the list lies well inside the view, where a tap surely lands on it.
  CollectionViewItem* item = shown[shown.size() / 2];
  // An index above 20 lies beyond the 16 items that could be in sight at first, so this one was
  // filled while scrolling.
  ASSERT_GT(item->getIndex(), 20);
  // The drag has left its own highlight lines, which would spoil the exact comparison below.
  probe_.log.clear();
  testsupport::tap(item);
  const std::string index = std::to_string(item->getIndex());
  // The item's own click comes between the highlight and the grid's touched, and the unhighlight
  // closes the sequence. All four must carry the index the item has now.
  EXPECT_EQ(probe_.log, (std::vector<std::string>{"highlight " + index, "click " + index, "touched " + index,
                                                  "unhighlight " + index}));
}

TEST_F(CollectionViewTest, ASecondFingerOrAReleaseOutsideOnlyUnhighlights) {
  CollectionView* view = grid(10, Size(480, 300));
  CollectionViewItem* first = view->itemAtIndex(1);
  press(first, 1);
  // The second finger cancels the grid's touch: item 1 loses its highlight and item 6 never gains
  // one.
  press(view->itemAtIndex(6), 2);
  EXPECT_EQ(probe_.log, (std::vector<std::string>{"highlight 1", "unhighlight 1"}));
  lift(testsupport::worldCentre(view->itemAtIndex(6)), 2);
  lift(testsupport::worldCentre(first), 1);
  // Only the last line is compared, so nothing is claimed here about what lifting finger 2 wrote.
  EXPECT_EQ(probe_.log.back(), "click 1") << "the item's own tap stands apart; the grid reports nothing";

  // Lifted outside the view without a move: unhighlighted, not touched.
  probe_.log.clear();
  press(view->itemAtIndex(0));
  // The grid starts at x = 100, so 90 lies to its left. The item's own click is missing too, since
  // the finger is no longer over the item.
  lift(Vec2(90, 400));
  EXPECT_EQ(probe_.log, (std::vector<std::string>{"highlight 0", "unhighlight 0"}));

  probe_.log.clear();
  testsupport::drag(view->itemAtIndex(4), Vec2(0, 40), 2);
  EXPECT_EQ(probe_.log, (std::vector<std::string>{"highlight 4", "unhighlight 4"})) << "a drag is no tap";

  probe_.log.clear();
  view->setSelectedAtIndex(3);
  // Index 12 does not exist among ten items and is passed over silently. The call for index 3
  // reports a touch without any highlight around it.
  view->setSelectedAtIndex(12);
  EXPECT_EQ(probe_.log, (std::vector<std::string>{"touched 3"}));
}

TEST_F(CollectionViewTest, AViewHiddenDuringATouchReportsNothingAndTakesTouchesOnceShown) {
  CollectionView* view = grid(10, Size(480, 300));
  press(view->itemAtIndex(2));
  // Once hidden, the view answers the lift with neither "touched" nor "unhighlight", although it
  // had highlighted the item.
  view->setVisible(false);
  lift(testsupport::worldCentre(view->itemAtIndex(2)));
  EXPECT_EQ(probe_.log, (std::vector<std::string>{"highlight 2", "click 2"})) << "only the item's own tap";
  view->setVisible(true);
  probe_.log.clear();
  testsupport::tap(view->itemAtIndex(2));
  // The full sequence shows that the touch broken off by hiding does not block the next one.
  EXPECT_EQ(probe_.log, (std::vector<std::string>{"highlight 2", "click 2", "touched 2", "unhighlight 2"}));
}

TEST_F(CollectionViewTest, AReloadShowsTheFirstRowOnTop) {
  CollectionView* view = grid(200, Size(480, 300));
  // 2000 points are more than 17 rows, so item 0 is given back and itemAtIndex finds nothing.
  view->setContentOffset(Vec2(0, view->getContentOffset().y + 2000), false);
  EXPECT_EQ(view->itemAtIndex(0), nullptr);
  probe_.count = 30;
  view->reloadData();
  // Thirty items make 8 rows, or 912 of content, so the top row shows at 300 - 912 = -612. An
  // offset kept from the longer list would not fit the new content.
  EXPECT_EQ(view->getContentOffset(), Vec2(0, view->minContainerOffset().y));
  ASSERT_NE(view->itemAtIndex(0), nullptr);
  const engine::Rect sight = view->getViewRect();
  // The centre plus half a row is the top of the first row, which must meet the top of the view
  // exactly.
  EXPECT_FLOAT_EQ(testsupport::worldCentre(view->itemAtIndex(0)).y + 57, sight.getMaxY());
  expectEachIndexOnce(view);
}

TEST_F(CollectionViewTest, InsertsAndRemovesKeepEveryIndexShownOnce) {
  // Ten and eleven items both make three rows, 342 high in a view of 400, so every item stays in
  // sight and can be counted.
  CollectionView* view = grid(10, Size(480, 400));
  // An insert or remove moves items to new indices without asking the source for them again, so
  // their names still show the old places. The tests use that first, then rename the items so that
  // expectEachIndexOnce can compare them.
  auto renameInUse = [view] {
    for (CollectionViewItem* item : view->getItemsInUse()) item->setName("item" + std::to_string(item->getIndex()));
  };
  // The source is changed before the view is told, so both agree on the count when the view asks
  // for the new item.
  probe_.count = 11;
  view->insertItemAtIndex(2);
  EXPECT_EQ(view->getItemsInUse().size(), 11u);
  ASSERT_NE(view->itemAtIndex(3), nullptr);
  EXPECT_EQ(view->itemAtIndex(3)->getName(), "item2") << "the old item 2 moved on";
  ASSERT_NE(view->itemAtIndex(10), nullptr);
  renameInUse();
  // Setting the offset to its present value moves nothing but lets the view go over its items
  // again. It must not add or drop any after the shift.
  view->setContentOffset(view->getContentOffset(), false);
  EXPECT_EQ(view->getItemsInUse().size(), 11u);
  expectEachIndexOnce(view);

  probe_.count = 10;
  view->removeItemAtIndex(4);
  ASSERT_NE(view->itemAtIndex(4), nullptr);
  // With index 4 gone, the old item 5 closes the gap and keeps its name until it is renamed.
  EXPECT_EQ(view->itemAtIndex(4)->getName(), "item5");
  renameInUse();
  view->setContentOffset(view->getContentOffset(), false);
  EXPECT_EQ(view->getItemsInUse().size(), 10u);
  expectEachIndexOnce(view);
}

}  // namespace
