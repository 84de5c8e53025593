// The tab view on a screen read from a layout (the "TabView" node class), its
// bar tapped through the touch dispatcher: tab order by id, the fallback to
// the first tab, pages built once, the same tab chosen again, error
// callbacks, a tab replaced, the bar's cell arithmetic, animated slides on
// the virtual clock, deep links through the popup stack into nested tabs, and
// the released buttons and slides of a tab view emptied or destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/TabView.h"
#include "Common/component/TabViewList.h"
#include "WidgetTestSupport.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/widgets/ControlButton.h"

namespace {

using testsupport::tap;

// Runs tab views whose pages report to a shared log when they are shown or hidden, and compares
// that log with the expected order. The pages are created by a layout loader and know nothing of
// the fixture, so they reach the log through this global, which is set for the length of a test.
// pushTabs gives the tabs factories that build named pages on demand, and a switch callback that
// writes to the same log. Tests then select by tap, by code or by a path of ids, and use takeLog
// to separate one step from the next.
std::vector<std::string>* g_log = nullptr;
// Without a log the line is dropped, so a page may still report while no test is running.
void write(const std::string& line) {
  if (g_log) g_log->push_back(line);
}

// A screen with a tab view and a centre node; it is also the page class, so
// pages can hold tab views of their own.
class TestTabScreen : public BaseView,
                      public TabViewCenterCellListener,
                      public engine::LayoutMemberAssigner {
 public:
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override {
    IV_LAYOUT_ASSIGN_MEMBER(this, "m_tabView", TabView, tabView);
    IV_LAYOUT_ASSIGN_MEMBER(this, "m_centre", engine::Node, centre);
    return false;
  }
  // "refresh" in the log tells a TabEventRefresh from another event or none. A null event is fine
  // here: both casts give null, and lastPathTab becomes -1.
  void onSwitchToMySelf(TabEvent* event) override {
    write(getName() + " shown" + (dynamic_cast<TabEventRefresh*>(event) ? " refresh" : ""));
    lastEvent = event;
    auto* path = dynamic_cast<TabEventGoTos*>(event);
    lastPathTab = path ? path->getNowTab() : -1;
  }
  void onSwitchToOthSelf(TabEvent*) override { write(getName() + " hidden"); }
  // Selects its own tab with the first id and hands the rest on.
  void selectMenuWithTabs(const std::vector<int>& tabs, void* data) override {
    // The guard keeps front() away from an empty path and passes over a screen whose layout gave
    // it no tab view. With {2, 5}, tab 2 is selected first, so its page exists when the remaining
    // {5} is handed on.
    if (tabs.empty() || !tabView) return;
    tabView->selectTab(tabs.front());
    tabView->selectMenuWithTabs(std::vector<int>(tabs.begin() + 1, tabs.end()), data);
  }
  TabView* tabView = nullptr;
  engine::Node* centre = nullptr;
  // Only compared: a copy is dropped once told.
  const TabEvent* lastEvent = nullptr;
  // The id under the path's cursor at the last showing, or -1 when the event carried no path.
  int lastPathTab = -1;
};

class TestTabScreenLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return engine::createAutoreleased<TestTabScreen>(); }
};

constexpr const char* kLayout = "ccbi/panel/Test/TabScreen.ccbi";

class TabViewTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    g_log = &log_;
    ui_.files().setSearchPaths({testsupport::sourceDir() + "/tests/fixtures/tabs/", "universal", "img_zh"});
  }
  // Screens can outlive this fixture's own members, as the harness belongs to the base class and
  // is destroyed after log_. Clearing the pointer keeps a late report from writing to a dead
  // vector.
  void TearDown() override { g_log = nullptr; }

  // The name is given after loading, so nothing logged during the load would carry it. A node of
  // another class gives null.
  static TestTabScreen* load(const std::string& name) {
    auto* screen = dynamic_cast<TestTabScreen*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
        "TestTabScreen", kLayout, new TestTabScreenLoader(), engine::Size(1704, 960)));
    if (screen) screen->setName(name);
    return screen;
  }
  // A tab button with its id as tag.
  static BaseButton* button(int id) {
    BaseButton* made = BaseButton::showUI("TabviewCell");
    made->setTag(id);
    return made;
  }
  // Pushes tabs whose factories build named pages and count their builds.
  void pushTabs(TestTabScreen* screen, const std::vector<int>& ids) {
    TabView* tabs = screen->tabView;
    tabs->setCenterNode(screen->centre);
    for (int id : ids) {
      const std::string name = screen->getName() + std::to_string(id);
      // The name is captured by value because the factory runs later, when its tab is first chosen
      // and the loop's variables are gone.
      tabs->pushCell(button(id), [this, name] {
        ++builds_[name];
        TestTabScreen* page = load(name);
        return page;
      });
    }
    tabs->setSwitchCallBack([this](int oldId, int newId) {
      write("switch " + std::to_string(oldId) + "," + std::to_string(newId));
    });
  }
  TestTabScreen* openScreen() {
    TestTabScreen* screen = load("s");
    show(screen);
    return screen;
  }
  // The swap empties the log as it hands the lines over, so each check sees just what happened
  // since the previous one.
  std::vector<std::string> takeLog() {
    std::vector<std::string> taken;
    taken.swap(log_);
    return taken;
  }

  std::vector<std::string> log_;
  // Builds per page name. Reading a name with [] adds an entry of 0, so a check for an empty map
  // has to come before such reads.
  std::map<std::string, int> builds_;
};

TEST_F(TabViewTest, TheBarOrdersTabsByIdAndTapsSwitchPagesBuiltOnce) {
  TestTabScreen* screen = openScreen();
  ASSERT_NE(screen->tabView, nullptr) << "the layout's TabView node was made by its registered loader";
  // Pushed out of order on purpose, so that the order on the bar can come only from the ids.
  pushTabs(screen, {3, 1, 2});
  TabView* tabs = screen->tabView;
  ui_.frame();

  // Top-down column: 1 above 2 above 3.
  const float y1 = testsupport::worldCentre(tabs->getButton(1)).y;
  const float y2 = testsupport::worldCentre(tabs->getButton(2)).y;
  const float y3 = testsupport::worldCentre(tabs->getButton(3)).y;
  EXPECT_GT(y1, y2);
  EXPECT_GT(y2, y3);
  EXPECT_TRUE(builds_.empty()) << "pushing builds no page";

  tabs->selectTab(7);
  EXPECT_EQ(tabs->getCurrTabSeleteId(), 1) << "an unknown id falls back to the first tab";
  // The old id is -1 while no tab is selected.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"s1 shown", "switch -1,1"}));

  ASSERT_TRUE(tap(tabs->getButton(2)));
  EXPECT_EQ(tabs->getCurrTabSeleteId(), 2);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"s2 shown refresh", "s1 hidden", "switch 1,2"}))
      << "the new page hears of it before the old one, both before the callback";
  // One entry although two selections were made: selectTab from code played nothing.
  EXPECT_EQ(sounds_.played, (std::vector<std::string>{"choice/5"})) << "a tap on the bar sounds";
  EXPECT_FALSE(tabs->getPage(1)->isVisible());

  tap(tabs->getButton(1));
  tap(tabs->getButton(2));
  EXPECT_EQ(builds_["s2"], 1) << "a page is built the first time only";
  EXPECT_EQ(builds_["s1"], 1);
  takeLog();

  tap(tabs->getButton(2));
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"s2 shown refresh", "switch 2,2"}))
      << "the current tab again shows its page again and unselects nothing";
  EXPECT_TRUE(tabs->getPage(2)->isVisible());
}

TEST_F(TabViewTest, AnErrorCallbackBlocksTheSwitchAndRePushRebuildsTheCurrentTab) {
  TestTabScreen* screen = openScreen();
  pushTabs(screen, {1, 2});
  TabView* tabs = screen->tabView;
  tabs->selectTab(1);
  tabs->setErrorCallBack(2, [] { write("locked"); });
  takeLog();

  // The callback runs in place of the switch: tab 1 stays current, and the factory of tab 2 is not
  // called, which is why its page is null.
  tap(tabs->getButton(2));
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"locked"}));
  EXPECT_EQ(tabs->getCurrTabSeleteId(), 1);
  EXPECT_EQ(tabs->getPage(2), nullptr);
  EXPECT_TRUE(tabs->getPage(1)->isVisible());

  engine::Node* oldPage = tabs->getPage(1);
  tabs->rePushCell(button(1), [this] {
    ++builds_["new1"];
    return load("new1");
  });
  // The replaced page gets no "hidden", and the old id is -1, as if no tab had been selected
  // before.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"new1 shown refresh", "switch -1,1"}));
  EXPECT_NE(tabs->getPage(1), oldPage);
  EXPECT_EQ(builds_["new1"], 1) << "the current tab's new page is built at once";
  EXPECT_EQ(builds_["s1"], 1);
}

TEST_F(TabViewTest, TheColumnShowsTheHeightOverTheButtonStepAndRebuildsOnlyOnChange) {
  TestTabScreen* screen = openScreen();
  pushTabs(screen, {1, 2, 3});
  TabView* tabs = screen->tabView;
  tabs->setButtonSize(engine::Size(259, 100), nullptr);
  tabs->setButtonLayout(TabView::TileLayout_Vertical, engine::Vec2(0, 20));
  EXPECT_FLOAT_EQ(tabs->getList()->getNumOfCellsToShow(), 5.0f) << "600 / (100 + 20)";
  // The spacing becomes part of the cell, 100 + 20 = 120 high, while the width stays 259 because
  // the horizontal spacing is 0.
  EXPECT_EQ(tabs->getList()->getDefaultCellSize(), engine::Size(259, 120));

  int resized = 0;
  // This call stores the callback without running it, as the size is the same as before. The next
  // one passes none, yet the stored callback runs once for each of the three buttons.
  tabs->setButtonSize(engine::Size(259, 100), [&resized](BaseButton*, const engine::Size&, const engine::Size&) {
    ++resized;
  });
  EXPECT_EQ(resized, 0) << "the stored size rebuilds nothing";
  tabs->setButtonSize(engine::Size(259, 80), nullptr);
  EXPECT_EQ(resized, 3) << "an empty callback keeps the stored one";
  // The step is now 80 + 20 = 100, and 600 / 100 = 6.
  EXPECT_FLOAT_EQ(tabs->getList()->getNumOfCellsToShow(), 6.0f);
}

TEST_F(TabViewTest, InPlaceButtonsSelectTheirOwnTabWithoutAnimation) {
  TestTabScreen* screen = openScreen();
  TabView* tabs = screen->tabView;
  // Chosen before the tabs are pushed, since with this layout the buttons are placed by the caller
  // and not by the bar.
  tabs->setButtonLayout(TabView::TileLayout_InPlace, engine::Vec2(0, 0));
  pushTabs(screen, {1, 2});
  for (int id : {1, 2}) {
    BaseButton* placed = tabs->getButton(id);
    placed->setMode(1);
    // The buttons land at x 900 and 1200, far enough apart for a tap to be clear about which one
    // it means.
    placed->setPosition(600.0f + 300.0f * static_cast<float>(id), 850.0f);
    screen->addChild(placed);
  }
  ui_.frame();
  tabs->selectTab(1);
  takeLog();
  ASSERT_TRUE(tap(tabs->getButton(2)->getControlButton()));
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"s2 shown refresh", "s1 hidden", "switch 1,2"}));
  // Read without stepping the clock, so a slide would still show the page off its place.
  EXPECT_FLOAT_EQ(tabs->getPage(2)->getPositionX(), 0.0f) << "no slide";
}

TEST_F(TabViewTest, AnAnimatedSwitchSlidesAndTellsTheNewPageHalfASecondLaterWithACopy) {
  TestTabScreen* screen = openScreen();
  pushTabs(screen, {1, 2});
  TabView* tabs = screen->tabView;
  tabs->selectTab(1);
  takeLog();

  TabEventGoTos path("deep", nullptr, {2, 5});
  // Moves the cursor from 2 to 5, which gives the copy a state to preserve beyond the list of ids.
  path.setNextTab();
  tabs->switchTo(2, &path, true);
  auto* page2 = dynamic_cast<TestTabScreen*>(tabs->getPage(2));
  engine::Node* page1 = tabs->getPage(1);
  ASSERT_NE(page2, nullptr);
  EXPECT_FLOAT_EQ(page2->getPositionX(), 1704.0f) << "the new page starts at the right edge";
  // The old page and the callback hear of the switch at once; the new page is told only after the
  // slide.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"s1 hidden", "switch 1,2"}));
  EXPECT_TRUE(page1->isVisible()) << "the old page stays visible for its slide";

  // At 0.25 s both pages have reached their ends, one screen width of 1704 apart, but the new page
  // has still not been told.
  ui_.step(0.25);
  EXPECT_FLOAT_EQ(page2->getPositionX(), 0.0f);
  EXPECT_FLOAT_EQ(page1->getPositionX(), -1704.0f);
  EXPECT_TRUE(takeLog().empty());
  // The old page is hidden just after its slide, by 0.27 s. The next step brings the total to 0.52
  // s, past the half second at which the event is delivered.
  ui_.step(0.02);
  EXPECT_FALSE(page1->isVisible());
  ui_.step(0.25);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"s2 shown"}));
  EXPECT_EQ(page2->lastPathTab, 5) << "the copy keeps the event's class and cursor";
  // Just the addresses are compared, as the copy no longer exists by now.
  EXPECT_NE(page2->lastEvent, &path);
  EXPECT_EQ(tabs->getPendingEventCount(), 0u) << "the copy is dropped once told";
}

TEST_F(TabViewTest, ADeepLinkThroughTheStackOpensNestedTabs) {
  auto* outer = dynamic_cast<TestTabScreen*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      "TestTabScreen", kLayout, new TestTabScreenLoader(), BaseViewOption::FullScreen(31)));
  ASSERT_NE(outer, nullptr);
  outer->setName("o");
  outer->pushSelfToViewStack();
  ui_.frame();
  TabView* tabs = outer->tabView;
  tabs->setCenterNode(outer->centre);
  for (int id : {1, 2}) {
    // The outer tabs are pushed by hand, without a switch callback, so the one "switch" line in
    // the log comes from the nested view.
    tabs->pushCell(button(id), [this, id] {
      TestTabScreen* page = load("o" + std::to_string(id));
      // The nested tabs are pushed inside the factory, so they are in place before the rest of the
      // path, {5}, arrives.
      if (id == 2) pushTabs(page, {4, 5, 6});
      return page;
    });
  }
  tabs->selectTab(1);
  takeLog();

  ASSERT_TRUE(PopUpViewManager::instance(true)->backToViewWithID(31, {2, 5}, nullptr));
  EXPECT_EQ(tabs->getCurrTabSeleteId(), 2);
  auto* nested = dynamic_cast<TestTabScreen*>(tabs->getPage(2));
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->tabView->getCurrTabSeleteId(), 5);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"o2 shown", "o1 hidden", "o25 shown", "switch -1,5"}));
}

TEST_F(TabViewTest, ATapAfterRemoveAllAndADestroyedTabViewsSlideReachNothingReleased) {
  TestTabScreen* screen = openScreen();
  pushTabs(screen, {1, 2});
  TabView* tabs = screen->tabView;
  tabs->selectTab(1);
  // The position is taken while the button still exists; after removal there is nothing left to
  // ask.
  const engine::Vec2 where = testsupport::worldCentre(tabs->getButton(2));
  tabs->removeAllCell();
  ui_.frame();
  EXPECT_TRUE(tabs->getList()->getButtons().empty());
  takeLog();
  engine::TouchDispatcher::getInstance().tap(where, testsupport::kHarnessTouchId);
  EXPECT_TRUE(takeLog().empty()) << "the bar holds no released button";
  EXPECT_EQ(tabs->getCurrTabSeleteId(), -1);

  // The pages live in a centre node outside the tab view, which goes mid-slide.
  engine::Node* centre = engine::Node::create();
  scene_->getUILayer()->addChild(centre);
  tabs->setCenterNode(centre);
  for (int id : {1, 2}) {
    // The tab view is removed during the slide while these pages live on elsewhere, so a late
    // completion would have a page to tell and would show up in the log.
    tabs->pushCell(button(id), [id] { return load("p" + std::to_string(id)); });
  }
  tabs->selectTab(1);
  tabs->switchTo(2, nullptr, true);
  takeLog();
  tabs->removeFromParent();
  // 0.6 s is longer than the half second after which the new page would have been told.
  ui_.step(0.6);
  EXPECT_TRUE(takeLog().empty()) << "no completion ran after the tab view went";
}

}  // namespace
