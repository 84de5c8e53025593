// The filter drop list on the test scene, driven by taps: rows shown and the
// list's height, opening upward near the bottom, a single-choice pick, a
// touch outside, programmatic choices, groups, the close event, and the
// window-wide touch layer going with its list (also after a scene switch).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/component/EffectsLayer.h"
#include "Common/component/FilterDropList.h"
#include "Common/component/FilterListCell.h"
#include "Common/component/TableView_FilterList.h"
#include "WidgetTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/widgets/ControlButton.h"

namespace {

using testsupport::tap;

constexpr float kRowHeight = 60.0f;

class FilterDropListTest : public widgettest::WidgetTest {
 protected:
  // Lets go of the lists while the screen and the harness they hang on still stand.
  void TearDown() override { lists_.clear(); }

  // A list in a node of the screen at (x, y), titles "t0", "t1", ...
  FilterDropList* list(float x, float y, int count, bool multiple = false) {
    // The parent stands for the place of the face on the screen. Its lower left corner is (x, y)
    // and it is one row high, which the expected list positions below build on.
    engine::Node* parent = engine::Node::create();
    parent->setContentSize(engine::Size(300, kRowHeight));
    parent->setPosition(x, y);
    show(parent);
    FilterDropList* made = FilterDropList::create();
    // This reference keeps the list alive for the test. Clearing `lists_` is therefore how a test
    // lets a list die, and pointers returned by list() are invalid after that.
    lists_.emplace_back(made);
    for (int i = 0; i < count; ++i) made->addTitle("t" + std::to_string(i));
    // The 5 is the most rows shown at once, not the number of titles: eight titles scroll in a
    // table of five rows, three make a shorter list.
    made->createMultySV(5, parent, engine::Size(300, kRowHeight), 0, multiple);
    made->setSelCallBack([this](int index) { picks_.push_back(index); });
    ui_.frame();
    return made;
  }
  static std::string faceTitle(FilterDropList* drop) {
    auto* label = dynamic_cast<engine::Label*>(drop->getFaceButton()->getChildByTag(FilterDropList::kTitleTag));
    // "?" matches none of the titles used, so a missing label fails the comparison instead of
    // passing as an empty title.
    return label ? label->getString() : "?";
  }
  // The row showing `text`.
  static engine::Node* row(FilterDropList* drop, const std::string& text) {
    for (engine::Node* node : testsupport::findAll(drop->getTable(), "rowLabel")) {
      auto* label = dynamic_cast<engine::Label*>(node);
      // The label sits two levels below its cell, so the grandparent is the row to tap. A change
      // in the cell's nesting has to be followed here.
      if (label && label->getString() == text) return label->getParent()->getParent();
    }
    return nullptr;
  }
  // Also false when no row shows the text, since the cast of a null row gives null. An expected
  // false therefore does not prove that the row exists.
  static bool rowShownChosen(FilterDropList* drop, const std::string& text) {
    auto* cell = dynamic_cast<FilterListCell*>(row(drop, text));
    return cell && widgettest::showsFrame(cell->getBackground(), "filterDrop_cell_bg_2.png");
  }
  static void tapAt(float x, float y) {
    engine::TouchDispatcher::getInstance().tap(engine::Vec2(x, y), testsupport::kHarnessTouchId);
  }

  std::vector<engine::RefPtr<FilterDropList>> lists_;
  // Indices reported through the selection callback, in order, from all lists of the test
  // together.
  std::vector<int> picks_;
};

TEST_F(FilterDropListTest, MoreThanFiveTitlesShowFiveRowsAndThreeMakeTheListTenPlusThreeRows) {
  FilterDropList* many = list(400, 700, 8);
  // Eight titles, but a view of 5 * 60 = 300 high, with the rest reached by scrolling.
  EXPECT_EQ(many->getTable()->getViewSize(), engine::Size(300, 5 * kRowHeight));
  EXPECT_TRUE(many->getTable()->isScrollAvailable());
  FilterDropList* three = list(900, 700, 3);
  // 10 points of margin plus 3 * 60 gives 190.
  EXPECT_FLOAT_EQ(three->getListBackground()->getPreferredSize().height, 10.0f + 3.0f * kRowHeight);
  EXPECT_FALSE(testsupport::isShown(three->getTouchLayer())) << "a list starts closed";

  tap(three->getFaceButton());
  EXPECT_TRUE(three->isOpen());
  const engine::Rect below = three->getListBackground()->getBoundingBox();
  // The face starts at 700 and the top of the list reaches 706, so the list spans 516 to 706.
  EXPECT_FLOAT_EQ(below.origin.y + below.size.height, 700.0f + 6.0f) << "under the face, 6 up into it";
}

TEST_F(FilterDropListTest, CreateSVTakesTheGivenNumberOfTitlesAndSingleChoice) {
  engine::Node* parent = engine::Node::create();
  parent->setPosition(400, 700);
  show(parent);
  engine::RefPtr<FilterDropList> drop(FilterDropList::create());
  // The first 2 is the number of titles read from the variable arguments, so the third title is
  // ignored. A count above the titles passed would read arguments that are not there. The second 2
  // becomes the parent's z-order.
  drop->createSV(2, parent, engine::Size(300, kRowHeight), 2, "red", "blue", "left out");
  EXPECT_EQ(drop->getBtnTitles(), (std::vector<std::string>{"red", "blue"}));
  EXPECT_FALSE(drop->getTable()->getisMulyt());
  EXPECT_EQ(faceTitle(drop.get()), "red");
  EXPECT_EQ(parent->getLocalZOrder(), 2);
}

TEST_F(FilterDropListTest, NearTheBottomTheListOpensUpwardOnePointAboveTheFace) {
  FilterDropList* drop = list(400, 20, 3);
  tap(drop->getFaceButton());
  const engine::Rect box = drop->getListBackground()->getBoundingBox();
  // Three rows need 190 points and only 20 are left below the face, so the list goes above it: 20
  // + 60 + 1 = 81.
  EXPECT_FLOAT_EQ(box.origin.y, 20.0f + kRowHeight + 1.0f);
}

TEST_F(FilterDropListTest, ASingleChoicePickReportsOnceTitlesAndClosesAndATouchOutsideOnlyCloses) {
  FilterDropList* drop = list(400, 700, 3);
  tap(drop->getFaceButton());
  ASSERT_TRUE(testsupport::isShown(row(drop, "t2")));
  tap(row(drop, "t2"));
  EXPECT_EQ(picks_, (std::vector<int>{2}));
  EXPECT_EQ(faceTitle(drop), "t2");
  EXPECT_FALSE(drop->isOpen());
  EXPECT_TRUE(rowShownChosen(drop, "t2"));

  picks_.clear();
  // Cleared before the opening tap, so the single sound expected at the end covers opening and
  // closing together.
  sounds_.played.clear();
  tap(drop->getFaceButton());
  ASSERT_TRUE(drop->isOpen());
  // A point away from both the face and the list. The touch closes the list without a pick, and
  // title and choice stay as they were.
  tapAt(1500, 100);
  EXPECT_FALSE(drop->isOpen());
  EXPECT_TRUE(picks_.empty());
  EXPECT_EQ(faceTitle(drop), "t2");
  EXPECT_EQ(sounds_.played, (std::vector<std::string>{"choice/5"})) << "the closing tap sounds";
}

TEST_F(FilterDropListTest, ProgrammaticChoicesIgnoreOutOfRangeAndLeaveOneRowChosen) {
  FilterDropList* drop = list(400, 700, 3);
  // Valid rows are 0 to 2; -1 and 3 lie just outside and must change neither title nor choice, nor
  // report, although reporting is asked for. The face shows "t0" from the start while no row is
  // chosen yet.
  drop->selButtonBy(-1, true);
  drop->selButtonBy(3, true);
  EXPECT_TRUE(picks_.empty());
  EXPECT_EQ(faceTitle(drop), "t0");
  EXPECT_TRUE(drop->getTable()->getSelectedRadio().empty());

  drop->selButtonBy(1, true);
  // With false the choice moves silently: face and selection go to row 2, but the callback has
  // seen only row 1.
  drop->selButtonBy(2, false);
  EXPECT_EQ(picks_, (std::vector<int>{1}));
  EXPECT_EQ(faceTitle(drop), "t2");
  EXPECT_EQ(drop->getSelectedRadio(), (std::vector<int>{2}));
  tap(drop->getFaceButton());
  EXPECT_TRUE(rowShownChosen(drop, "t2"));
  EXPECT_FALSE(rowShownChosen(drop, "t1"));
}

TEST_F(FilterDropListTest, MultipleChoiceRowZeroStandsForAllAndChosenRowsKeepTheirMark) {
  FilterDropList* drop = list(400, 800, 3, true);
  tap(drop->getFaceButton());
  tap(row(drop, "t1"));
  tap(row(drop, "t2"));
  EXPECT_TRUE(drop->isOpen()) << "picks keep a multiple-choice list open";
  EXPECT_EQ(drop->getTable()->getSelectedRadio(), (std::vector<int>{0, 1, 2})) << "every row: row 0 too";
  // The second pick completes the rows below row 0, so row 0 is chosen along with them and
  // reported last.
  EXPECT_EQ(picks_, (std::vector<int>{1, 2, 0}));
  drop->refreshTitle({"t0", "t1", "t2"});
  ui_.frame();
  drop->getTable()->setOneSelectedData(1, true);
  // The refill writes the cells anew, which is where a mark could get lost. The cell is looked up
  // afterwards, because it need not be the one that showed "t1" before.
  drop->getTable()->Refresh(3, true);
  auto* cell = dynamic_cast<FilterListCell*>(row(drop, "t1"));
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->getCheckMark()->isVisible()) << "a refill keeps the chosen row's mark";
}

TEST_F(FilterDropListTest, AListOpeningClosesTheOthersOfItsGroupAndTheCloseEventClosesAll) {
  FilterDropList* a = list(300, 700, 3);
  FilterDropList* b = list(900, 700, 3);
  FilterDropList* other = list(1400, 700, 3);
  a->setGroupId(4);
  b->setGroupId(4);
  other->setGroupId(5);
  a->launch(true);
  other->launch(true);
  // Goes through the face button's handler, as a tap would. `a` and `other` are both open at this
  // point, so the checks tell closing one's group from closing every list.
  b->onFaceBtnClick();
  EXPECT_TRUE(b->isOpen());
  EXPECT_FALSE(a->isOpen());
  EXPECT_TRUE(other->isOpen()) << "another group is left alone";

  // The event ignores groups: lists 4 and 5 both close.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(FilterDropList::kCloseEvent);
  EXPECT_FALSE(b->isOpen());
  EXPECT_FALSE(other->isOpen());
}

TEST_F(FilterDropListTest, ATouchAfterTheListDiedReachesNothingAndASceneSwitchLeavesNoLayerOrListener) {
  // Taken before a list exists, as the baseline for the check at the end.
  const size_t touchListeners = engine::TouchDispatcher::getInstance().listenerCount();
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  {
    FilterDropList* drop = list(400, 700, 3);
    tap(drop->getFaceButton());
    ASSERT_TRUE(drop->isOpen());
    // Drops the last reference while the list is open. The inner block ends with it, so the dead
    // pointer cannot be used further down.
    lists_.clear();
  }
  ui_.frame();
  // The touch layer is a child of the scene, not of the list, so it does not go by itself when the
  // list dies; a layer left behind would still take the tap below and call into a dead list.
  EXPECT_EQ(ui_.scene()->getChildByTag(FilterDropList::kTouchLayerTag), nullptr);
  tapAt(1500, 100);
  EXPECT_TRUE(picks_.empty());

  FilterDropList* open = list(400, 700, 3);
  tap(open->getFaceButton());
  // Here the order is reversed: the scene goes first while `lists_` still holds the open list, a
  // tap lands on the new scene, and only then is the list released.
  ui_.openScreenScene();
  tapAt(1500, 100);
  lists_.clear();
  ui_.frame();
  EXPECT_EQ(ui_.scene()->getChildByTag(FilterDropList::kTouchLayerTag), nullptr);
  EXPECT_EQ(events->getListenerCount(FilterDropList::kCloseEvent), 0u);
  // An upper bound, not equality: the listeners must not have grown, but the replaced scene may
  // have taken some of its own along.
  EXPECT_LE(engine::TouchDispatcher::getInstance().listenerCount(), touchListeners);
}

}  // namespace
