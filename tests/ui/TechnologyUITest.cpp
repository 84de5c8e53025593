// The technology window against the loopback game server, on the virtual
// clock: the pane of each kind of record, the effect texts, the count-down
// and its re-sync with the server, and the research, upgrade and speed-up
// requests with their price checks.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Common/component/CurrencyLabel.h"
#include "Common/component/EffectsLayer.h"
#include "Common/component/TimeLabel.h"
#include "SoldierScreensTest.h"
#include "engine/http/HttpClient.h"
#include "engine/label/Label.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/TimeUtils.h"
#include "info/RechargeInfo.h"
#include "info/TechnologyInfo.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/TechnologyUI/TechnologyCell.h"
#include "ui/Panels/hallUI/TechnologyUI/TechnologyList.h"
#include "ui/Panels/hallUI/TechnologyUI/TechnologyUI.h"

namespace {

using soldiertest::SoldierScreensTest;
using Item = TechnologyInfo::TechnologyItem;

// The button's four actions on the record of 1002, by its state.
struct ActionRow {
  const char* name;
  Item item;
  const char* expected;  // the request the press sends
};
const ActionRow kActions[] = {
    {"research", {1002, -1, 0, 0}, TechnologyUI::kResearchRequest},
    {"upgrade", {1002, 1, 0, 0}, TechnologyUI::kUpgradeRequest},
    {"speed up a research", {1002, -1, 30, 0}, TechnologyUI::kResearchNowRequest},
    {"speed up an upgrade", {1002, 1, 0, 30}, TechnologyUI::kUpgradeNowRequest},
};

// The records follow the skill-development table: 1001, 1002, 1003.
class TechnologyUITest : public SoldierScreensTest {
 protected:
  void SetUp() override {
    SoldierScreensTest::SetUp();
    Singleton<TechnologyInfo>::singletonClearFunc();
    PlayerInfo::instance(true)->setGold(100000);
    PlayerInfo::instance(true)->setCrystal(100000);
  }
  void TearDown() override {
    Singleton<TechnologyInfo>::singletonClearFunc();
    SoldierScreensTest::TearDown();
  }
  // Opens the window over the records given; "10501" answers with `list`
  // (an empty object leaves the records as they are).
  TechnologyUI* open(const std::vector<Item>& records, const std::string& list = "{}") {
    for (size_t i = 0; i < records.size(); ++i) TechnologyInfo::instance(true)->setTechnologyItem(records[i], static_cast<int>(i));
    harness_.reply(TechnologyUI::kListRequest, list);
    TechnologyUI* view = TechnologyUI::showUI();
    EXPECT_NE(view, nullptr);
    if (!view) return nullptr;
    view->pushSelfToViewStack();
    harness_.step(0.5);
    settle();
    return view;
  }
  void select(TechnologyUI* view, int index) {
    engine::TableViewCell* cell = view->getTechnologyList()->getMainTableView()->cellAtIndex(index);
    ASSERT_NE(cell, nullptr) << index;
    testsupport::tap(cell->getChildByTag(TechnologyList::kCellTag));
    harness_.frame();
  }
  // Opens the window with `item` as the second record, selected.
  TechnologyUI* openOnSecond(const Item& item) {
    std::vector<Item> records = TechnologyInfo::instance(true)->getTechnologyList();
    records[1] = item;
    TechnologyUI* view = open(records);
    if (view) select(view, 1);
    return view;
  }
  // For each action: opens the window on its record, lets `pressAndCheck`
  // press and look, and closes the window again.
  void eachAction(const std::function<void(const ActionRow&)>& pressAndCheck) {
    for (const ActionRow& row : kActions) harness_.reply(row.expected, "{}");
    for (const ActionRow& row : kActions) {
      TechnologyUI* view = openOnSecond(row.item);
      ASSERT_NE(view, nullptr) << row.name;
      pressAndCheck(row);
      view->popSelfFromViewStack();
      harness_.step(0.5);
    }
  }
  void press() {
    testsupport::tap(harness_.find("m_pButton"));
    settle();
  }
  bool shown(const std::string& name) const { return testsupport::isShown(harness_.find(name)); }
  std::string text(const std::string& name) const { return harness_.find<engine::Label>(name)->getString(); }
  std::string buttonText() const {
    return dynamic_cast<engine::Label*>(harness_.find("m_pButton")->getChildByTag(TechnologyUI::kButtonLabelTag))
        ->getString();
  }
  std::string timeOf(const std::string& name) const {
    return harness_.find<TimeLabel>(name)->getTimeText()->getString();
  }
  size_t calls(const char* func) const { return harness_.callsOf(func).size(); }
};

TEST_F(TechnologyUITest, ThePaneFollowsTheSelectedRecord) {
  struct Row {
    const char* name;
    Item item;
    std::string button;  // empty: the button is hidden
    bool normalPane;
    bool speedPane;
    int currency;
    int price;
    int seconds;  // the next step's time, or the time left of a running step
    std::string effect;
    std::string nextEffect;  // empty: hidden
  };
  const auto speedUp = [](int seconds) { return RechargeInfo::instance(true)->getSpeedUpCostBySec(seconds); };
  const Row rows[] = {
      {"not owned", {1002, -1, 0, 0}, "TechnologyResearch", true, false, 2, 150, 600, "", ""},
      {"first research running", {1001, -1, 40, 0}, "common_quickenLabel", false, true, 0, speedUp(40), 40, "", ""},
      {"upgrade running", {1003, 0, 0, 100}, "common_quickenLabel", false, true, 0, speedUp(100), 100, "6s", "6s"},
      {"owned at level 0, plain number", {1001, 0, 0, 0}, "SoldierUpgrade", true, false, 3, 1000, 300, "600", "600"},
      {"idle with a next level, duration", {1002, 1, 0, 0}, "SoldierUpgrade", true, false, 2, 200, 900, "8.3s", "9.8s"},
      {"highest level", {1002, 2, 0, 0}, "", false, false, 0, 0, 0, "9.8s", ""},
  };
  for (const Row& row : rows) {
    Singleton<TechnologyInfo>::singletonClearFunc();
    const int index = row.item.id - 1001;
    std::vector<Item> records = TechnologyInfo::instance(true)->getTechnologyList();
    records[static_cast<size_t>(index)] = row.item;
    TechnologyUI* view = open(records);
    ASSERT_NE(view, nullptr) << row.name;
    select(view, index);
    EXPECT_EQ(view->getSelectedIndex(), index) << row.name;
    EXPECT_EQ(shown("m_pButton"), !row.button.empty()) << row.name;
    if (!row.button.empty()) {
      EXPECT_EQ(buttonText(), lang(row.button)) << row.name;
    }
    EXPECT_EQ(shown("m_pNormalView"), row.normalPane) << row.name;
    EXPECT_EQ(shown("m_pSpeedView"), row.speedPane) << row.name;
    if (row.normalPane) {
      EXPECT_EQ(harness_.find<CurrencyLabel>("m_pCost")->getCurrencyId(), row.currency) << row.name;
      EXPECT_EQ(harness_.find<CurrencyLabel>("m_pCost")->getAmount(), row.price) << row.name;
      EXPECT_EQ(timeOf("m_pTime"), TimeUtils::Util_getTimeToDayHourMinSec(row.seconds)) << row.name;
    }
    if (row.speedPane) {
      EXPECT_EQ(text("m_pAccelerateCost"), std::to_string(row.price)) << row.name;
      EXPECT_EQ(timeOf("m_pSurplus"), TimeUtils::Util_getTimeToDayHourMinSec(row.seconds)) << row.name;
    }
    EXPECT_EQ(shown("m_pDuration"), !row.effect.empty()) << row.name;
    if (!row.effect.empty()) {
      EXPECT_EQ(text("m_pDuration"), row.effect) << row.name;
    }
    EXPECT_EQ(shown("m_pLowerEffect"), !row.nextEffect.empty()) << row.name;
    if (!row.nextEffect.empty()) {
      EXPECT_EQ(text("m_pLowerEffect"), row.nextEffect) << row.name;
    }
    view->popSelfFromViewStack();
    harness_.step(0.5);
  }
}

// A level from the server that the upgrade table cannot hold: no step of the
// table stands for it, so the pane shows no upgrade to buy.
TEST_F(TechnologyUITest, ALevelBeyondTheUpgradeTableOffersNoUpgrade) {
  struct Row {
    const char* name;
    const char* list;  // the "data" of "10501"
    bool speedPane;
  };
  const Row rows[] = {
      {"the largest level", R"({"L":[{"SI":1002,"LV":2147483647}]})", false},
      {"a level that a short would take for 1", R"({"L":[{"SI":1002,"LV":65537}]})", false},
      {"a negative level below -1", R"({"L":[{"SI":1002,"LV":-65535}]})", false},
      {"an upgrade running at the largest level", R"({"L":[{"SI":1002,"LV":2147483647}],"U":[{"SI":1002,"LT":30}]})",
       true},
  };
  for (const Row& row : rows) {
    Singleton<TechnologyInfo>::singletonClearFunc();
    TechnologyUI* view = open(TechnologyInfo::instance(true)->getTechnologyList(), row.list);
    ASSERT_NE(view, nullptr) << row.name;
    select(view, 1);
    EXPECT_EQ(shown("m_pSpeedView"), row.speedPane) << row.name;
    EXPECT_FALSE(shown("m_pNormalView")) << row.name;
    EXPECT_FALSE(shown("m_pLowerEffect")) << row.name << ": no next level";
    if (row.speedPane) {
      EXPECT_EQ(buttonText(), lang("common_quickenLabel")) << row.name;
    } else {
      EXPECT_FALSE(shown("m_pButton")) << row.name;
      testsupport::tap(harness_.find("m_pButton"));
      settle();
      EXPECT_EQ(calls(TechnologyUI::kUpgradeRequest), 0u) << row.name;
    }
    view->popSelfFromViewStack();
    harness_.step(0.5);
  }
}

TEST_F(TechnologyUITest, AFirstResearchInProgressIsSpedUpNotAskedForAgain) {
  TechnologyUI* view = open({}, R"({"D":[{"SI":1001,"LT":40}]})");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(TechnologyInfo::instance(true)->getTechnologyList()[0].level, -1);
  EXPECT_TRUE(shown("m_pSpeedView"));
  harness_.reply(TechnologyUI::kResearchNowRequest, "{}");
  press();
  EXPECT_EQ(calls(TechnologyUI::kResearchRequest), 0u);
  ASSERT_EQ(calls(TechnologyUI::kResearchNowRequest), 1u);
  EXPECT_EQ(harness_.callsOf(TechnologyUI::kResearchNowRequest)[0].param, R"({"SI":1001})");
  EXPECT_EQ(calls(TechnologyUI::kListRequest), 2u);
  // The list cell greys the running research and marks it.
  auto* cell = dynamic_cast<TechnologyCell*>(
      view->getTechnologyList()->getMainTableView()->cellAtIndex(0)->getChildByTag(TechnologyList::kCellTag));
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->isSelected());
  EXPECT_TRUE(testsupport::isShown(harness_.find("m_pResearch")));
}

TEST_F(TechnologyUITest, RequestsCheckThePriceFirstAndEveryReplyIsFollowedByTheList) {
  eachAction([this](const ActionRow& row) {
    const size_t before = calls(row.expected);
    const size_t lists = calls(TechnologyUI::kListRequest);
    press();
    ASSERT_EQ(calls(row.expected), before + 1) << row.name;
    EXPECT_EQ(harness_.callsOf(row.expected).back().param, R"({"SI":1002})") << row.name;
    EXPECT_EQ(calls(TechnologyUI::kListRequest), lists + 1) << row.name;
  });

  // Short of crystal: the prompt, and nothing sent.
  PlayerInfo::instance(true)->setCrystal(10);
  std::vector<Item> records = TechnologyInfo::instance(true)->getTechnologyList();
  records[1] = {1002, -1, 0, 0};
  TechnologyUI* view = open(records);
  ASSERT_NE(view, nullptr);
  select(view, 1);
  const size_t before = calls(TechnologyUI::kResearchRequest);
  press();
  EXPECT_EQ(calls(TechnologyUI::kResearchRequest), before);
  EXPECT_EQ(testsupport::toastTexts(), (std::vector<std::string>{"E:" + lang("common_insufficientCrystal")}));
}

TEST_F(TechnologyUITest, ADoublePressSendsTheActionOnce) {
  eachAction([this](const ActionRow& row) {
    const size_t before = calls(row.expected);
    testsupport::tap(harness_.find("m_pButton"));
    testsupport::tap(harness_.find("m_pButton"));
    settle();
    EXPECT_EQ(calls(row.expected), before + 1) << row.name << ": the second press came before the answer";
  });
}

TEST_F(TechnologyUITest, TheCountDownAsksTheServerAtOneSecondLeftAndNeverStepsPastIt) {
  struct Row {
    const char* name;
    int start;
    float tick;
    std::vector<std::string> shown;  // the time left after each tick before the request
  };
  // A tick a little over a second would take 2 straight to 0 and skip the re-sync at 1.
  const Row rows[] = {{"whole seconds", 3, 1.0f, {"3", "2", "2"}}, {"ticks a little long", 2, 1.02f, {"2", "2"}}};
  for (const Row& row : rows) {
    Singleton<TechnologyInfo>::singletonClearFunc();
    TechnologyUI* view = open({}, R"({"D":[{"SI":1001,"LT":)" + std::to_string(row.start) + "}]}");
    ASSERT_NE(view, nullptr) << row.name;
    // From here the server says the research still runs, as the store has it;
    // coming to the front asks for it, and its reply starts the count-down afresh.
    harness_.reply(TechnologyUI::kListRequest, "{}");
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(TechnologyUI::kForegroundEvent);
    ASSERT_TRUE(harness_.settleHttp());  // without a frame: the ticks below are the count-down's only time
    const size_t lists = calls(TechnologyUI::kListRequest);
    // The re-sync's reply comes a moment late: a quick one, on a busy
    // machine, could be handled within the very frame that asked.
    harness_.game().holdAnswers(TechnologyUI::kListRequest, std::chrono::milliseconds(300));
    EXPECT_TRUE(view->isTimerRunning()) << row.name;
    EXPECT_EQ(timeOf("m_pSurplus"), TimeUtils::Util_getTimeToDayHourMinSec(row.start)) << row.name;
    std::vector<std::string> seen{std::to_string(row.start)};
    const auto asked = [] { return engine::HttpClient::getInstance()->getPendingRequestCount() > 0; };
    for (int tick = 0; tick < 5 && !asked(); ++tick) {
      harness_.frame(row.tick);
      if (asked()) break;
      for (int s = 3; s >= 0; --s) {
        if (timeOf("m_pSurplus") == TimeUtils::Util_getTimeToDayHourMinSec(s)) seen.push_back(std::to_string(s));
      }
    }
    ASSERT_TRUE(asked()) << row.name << ": the re-sync was skipped";
    EXPECT_EQ(seen, row.shown) << row.name;
    EXPECT_FALSE(view->isTimerRunning()) << row.name;
    EXPECT_EQ(TechnologyInfo::instance(true)->getTechnologyList()[0].researchTime, 1) << row.name;
    harness_.game().holdAnswers(TechnologyUI::kListRequest, std::chrono::milliseconds(0));
    settle();
    EXPECT_EQ(calls(TechnologyUI::kListRequest), lists + 1) << row.name;
    // The reply restarts the count-down, which asks again at once.
    settle();
    EXPECT_TRUE(view->isTimerRunning()) << row.name;
    view->popSelfFromViewStack();
    harness_.step(0.5);
  }
}

TEST_F(TechnologyUITest, ComingToTheFrontAsksForTheListAgain) {
  TechnologyUI* view = open({});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(calls(TechnologyUI::kListRequest), 1u);
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(TechnologyUI::kForegroundEvent);
  settle();
  EXPECT_EQ(calls(TechnologyUI::kListRequest), 2u);
}

TEST(TechnologyEffectText, KindOneIsAnIntegerAndKindTwoSecondsFromTheBase) {
  struct Row {
    const char* name;
    int kind;
    int value;
    float base;
    const char* text;
  };
  const Row rows[] = {{"plain number", 1, 750, 5.0f, "750"},
                      {"duration", 2, 1500, 8.0f, "9.5s"},
                      {"whole seconds", 2, 0, 6.0f, "6s"}};
  for (const Row& row : rows) EXPECT_EQ(TechnologyUI::effectText(row.kind, row.value, row.base), row.text) << row.name;
}

}  // namespace

namespace {

TEST(TechnologyStepTime, ARunningTimeStopsAtOneAndNeverOverflowsOrGrows) {
  struct Row {
    const char* name;
    int32_t time;
    float dt;
    int32_t left;
  };
  const Row rows[] = {
      {"a whole second", 3, 1.0f, 2},
      {"a long tick from 2 stops at 1", 2, 1.02f, 1},
      {"a long wait from 5 stops at 1", 5, 30.0f, 1},
      {"the largest time", 2147483647, 1.0f, 2147483646},
      {"a backwards tick", 5, -3.0f, 5},
      {"a broken tick", 5, std::numeric_limits<float>::quiet_NaN(), 5},
      {"nothing running", 0, 1.0f, 0},
      {"a negative time from the server", -4, 1.0f, -4},
  };
  for (const Row& row : rows) EXPECT_EQ(TechnologyUI::stepTime(row.time, row.dt), row.left) << row.name;
}

}  // namespace
