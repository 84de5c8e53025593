// The grow-up window's daily-task page driven through the shared screen
// harness against the loopback game server: the list's order and routes,
// "11001" filling rows, activity and chests, the chest claim "11003" and its
// hint and toast, a task claim "11002" sent once with the page as target and
// raising the activity once, a claim pending when the window closes, and the
// chest places when the table gives no activity at all.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/CurrencyLabel.h"
#include "Common/component/HintView.h"
#include "Common/component/TabView.h"
#include "Common/component/UnitProgressBar.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "engine/sprite/Sprite.h"
#include "foundation/CFGDailyMission.h"
#include "foundation/CFGPublic.h"
#include "foundation/LanguageManager.h"
#include "info/RedPointInfo.h"
#include "support/ScenarioTables.h"
#include "support/ScreenHarness.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/DailyTaskUI/DailyTaskTableView.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/DailyTaskUI/DailyTaskUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/HallGrowUpUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"

namespace {

// Fills a table row with the four fields these tests use. The rewards stay JSON text, and an empty
// route means the task leads nowhere.
CFGDailyMission task(int id, int target, const std::string& route, const std::string& rewards) {
  CFGDailyMission row;
  row.missionId = id;
  row.targetCount = target;
  row.jumpPath = route;
  row.awardText = rewards;
  return row;
}

// Keeps order and duplicates, so one comparison checks both the sorting and the number of rows.
std::vector<int> idsOf(const std::vector<DailyTaskTableView::DailyTaskInfo>& tasks) {
  std::vector<int> ids;
  for (const auto& info : tasks) ids.push_back(info.dailyId);
  return ids;
}

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

class DailyTaskUITest : public ::testing::Test {
 protected:
  // Starts from no red dots and a hand-written task table. The activity a task is worth is the "N"
  // of its type 6 reward. The tasks differ on purpose: one with a route, one without, and one with
  // more rewards than a row can show, some of them unusable.
  void SetUp() override {
    Singleton<RedPointInfo>::singletonClearFunc();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    HallTopBar::installLoader();
    // Activity 10 + 30 + 60 = 100 in all.
    CFGDailyMission::array = {task(1, 3, "2,0", R"([{"T":1,"ID":1,"N":200},{"T":6,"ID":0,"N":10}])"),
                              task(2, 5, "", R"([{"T":6,"N":30}])"),
                              task(3, 1, "5,2", R"([{"T":1,"ID":3,"N":4},{"T":6,"ID":0,"N":60},{"ID":9},)"
                                                R"({"T":0,"N":1},{"T":7,"N":5},{"T":1,"ID":1,"N":8}])")};
    CFGDailyMission::loaded = true;
    // The public table has to be loaded before setChests, which rewrites an entry already there
    // and adds none.
    CFGPublic::load(false);
    // The chests are listed out of threshold order, one entry has no "Active" and one has no
    // "Reward", so the page has to sort, skip and keep an empty reward list.
    setChests(R"([{"Active":100,"Reward":[{"T":1,"ID":3,"N":5}]},{"Active":20,"Reward":[{"T":1,"ID":1,"N":100},)"
              R"({"T":7,"ID":0,"N":20}]},{"Reward":[{"T":1,"N":1}]},{"Active":60}])");
    scene_ = harness_.openScreenScene();
  }
  void TearDown() override {
    // Asking exists() first means instance(true) is called only when there is a manager with views
    // to remove.
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    Singleton<RedPointInfo>::singletonClearFunc();
  }
  // Replaces the text of the "ActiveReward" entry; if the table has none of that name, nothing
  // changes. The tests call it before openPage so that the page is built from the new value.
  void setChests(const std::string& value) {
    for (CFGPublic& entry : CFGPublic::array) {
      if (entry.name == "ActiveReward") entry.value = value;
    }
  }
  // The window opened at the daily tab (its dot is open), after the first "11001".
  DailyTaskUI* openPage() {
    // The caller must have registered its "11001" reply, since opening the page sends the request.
    // The half second lets the window come in, then the reply is settled and a frame run. The
    // result is null if the daily tab holds no such page, and callers assert on it.
    RedPointInfo::instance(true)->openRedPoint(DailyTaskUI::kRedPoint);
    window_ = HallGrowUpUI::showUI();
    EXPECT_NE(window_, nullptr);
    if (!window_) return nullptr;
    window_->pushSelfToViewStack();
    harness_.step(0.5);
    EXPECT_TRUE(harness_.settleHttp());
    harness_.frame();
    return dynamic_cast<DailyTaskUI*>(window_->getTabView()->getPage(HallGrowUpUI::kDailyTab));
  }
  // Null when the list has no cell at that index. Claims reorder the list, so a row should be
  // fetched again after one.
  DailyTaskTableViewCell* row(DailyTaskUI* page, int index) {
    engine::TableViewCell* cell = page->getTaskTable()->getMainTableView()->cellAtIndex(index);
    return cell ? dynamic_cast<DailyTaskTableViewCell*>(cell->getChildByTag(DailyTaskTableView::kRowTag)) : nullptr;
  }
  // Node names number the chests from 1, while getChestButton and getChestAwards count from 0:
  // chest 2 here is button 1 there.
  std::string chestFrame(DailyTaskUI* page, int chest) {
    return testsupport::find<engine::Sprite>(page, "m_spriteChest" + std::to_string(chest))->getSourceName();
  }
  // Two rounds: the first brings in the reply to a claim, the time step lets the page act on it,
  // and the second takes in whatever request that caused.
  void settle() {
    ASSERT_TRUE(harness_.settleHttp());
    harness_.step(0.5);
    ASSERT_TRUE(harness_.settleHttp());
    harness_.frame();
  }

  // Members are destroyed in reverse order, so the harness goes before the two held tables.
  testsupport::HeldTable<CFGDailyMission> heldDaily_;
  testsupport::HeldTable<CFGPublic> heldPublic_;
  testsupport::ScreenHarness harness_;
  engine::Scene* scene_ = nullptr;
  HallGrowUpUI* window_ = nullptr;
};

TEST_F(DailyTaskUITest, TasksGroupByStateKeepingTheReplyOrderAndRoutesSplitAtCommas) {
  using Info = DailyTaskTableView::DailyTaskInfo;
  std::vector<Info> tasks = {{1, 0, 2}, {2, 0, 0}, {3, 0, 1}, {4, 0, 0}, {5, 0, 1}};
  // The last number of each entry is its state. State 1 comes first, then 0, then 2, and equal
  // states keep their order: 3 and 5, then 2 and 4, then 1.
  DailyTaskTableView::dataSort(tasks);
  EXPECT_EQ(idsOf(tasks), (std::vector<int>{3, 5, 2, 4, 1}));
  const struct {
    const char* path;
    std::vector<int> route;
  } routes[] = {{"5,2", {5, 2}}, {"3,", {3}}, {",3", {0, 3}}, {"", {}}, {"7", {7}}};
  // An empty part before a comma counts as 0, so ",3" gives 0 and 3. An empty part at the end adds
  // nothing, so "3," gives 3 alone, and an empty path gives no route.
  for (const auto& c : routes) EXPECT_EQ(task(1, 1, c.path, "").getJumpRoute(), c.route) << c.path;
  // Sums the type 6 rewards of the table, 10 + 30 + 60; amounts of other types stay out of it.
  EXPECT_EQ(CFGDailyMission::totalActivity(), 100);
}

// "ST" is 1 for a claimable task, 0 for one in progress and 2 for a claimed one, so the reply's
// order 1, 2, 3 is shown as 3, 2, 1. The 55 in "GET" matches no chest threshold and must leave the
// chests as they are.
TEST_F(DailyTaskUITest, TheListReplyFillsRowsActivityAndTheChestsInThresholdOrder) {
  harness_.reply("11001", R"({"L":[{"DId":1,"NNM":3,"ST":2},{"DId":2,"NNM":1,"ST":0},{"DId":3,"NNM":1,"ST":1}],)"
                          R"("ACT":60,"GET":[20,55]})");
  DailyTaskUI* page = openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isVisible());
  EXPECT_EQ(idsOf(page->getTaskTable()->getTaskList()), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(page->getMaxActivity(), 100);
  EXPECT_EQ(page->getActivity(), 60);
  EXPECT_FLOAT_EQ(page->getActivityBar()->getCurValue(), 60.0f);
  // "Active" missing skips an entry; listed 100, 20, 60 they show as 20, 60, 100.
  ASSERT_EQ(page->getChestAwards().size(), 3u);
  EXPECT_EQ(page->getChestAwards()[0].first, 20);
  EXPECT_EQ(page->getChestAwards()[1].first, 60);
  EXPECT_EQ(page->getChestAwards()[2].first, 100);
  // An entry without "Reward" keeps its place with an empty list, unlike one without "Active".
  EXPECT_TRUE(page->getChestAwards()[1].second.empty());
  const float width = testsupport::find(page, "m_progressNode")->getContentSize().width;
  // A chest stands at its threshold's share of the bar: 60 of 100 activity points is 0.6 of the
  // width.
  EXPECT_FLOAT_EQ(page->getChestButton(1)->getParent()->getPositionX(), 0.6f * width);
  EXPECT_EQ(testsupport::find<engine::Label>(page, "m_activityProgress3")->getString(), "100");
  EXPECT_EQ(testsupport::find<engine::Label>(page, "m_activityText")->getString(), "60");
  // "GET" [20]: chest 1 claimed; 60 reached exactly: chest 2 glows; 100 not reached.
  EXPECT_EQ(chestFrame(page, 1), "dailyTask_chest_1_0.png");
  // The last digit of the frame tells claimed (0) from not claimed (1). It does not tell whether
  // the chest is reached; that shows in the glow and in the point on the bar.
  EXPECT_EQ(chestFrame(page, 2), "dailyTask_chest_2_1.png");
  EXPECT_EQ(chestFrame(page, 3), "dailyTask_chest_3_1.png");
  EXPECT_FALSE(testsupport::find(page, "m_movieSprite1")->isVisible());
  EXPECT_TRUE(testsupport::find(page, "m_movieSprite2")->isVisible());
  EXPECT_EQ(testsupport::find(page, "m_movieSprite2")->getNumberOfRunningActions(), 2u);
  EXPECT_FALSE(testsupport::find(page, "m_movieSprite3")->isVisible());
  EXPECT_EQ(testsupport::find<engine::Sprite>(page, "m_point_2")->getSourceName(), "dailyTask_bar_point_light.png");
  EXPECT_EQ(testsupport::find<engine::Sprite>(page, "m_point_3")->getSourceName(), "dailyTask_bar_point_dark.png");

  // Rows: claimable, in progress without a route (the mark, no button), claimed.
  DailyTaskTableViewCell* claimable = row(page, 0);
  DailyTaskTableViewCell* noRoute = row(page, 1);
  DailyTaskTableViewCell* claimed = row(page, 2);
  ASSERT_TRUE(claimable && noRoute && claimed);
  EXPECT_TRUE(claimable->getButton()->isVisible());
  EXPECT_EQ(claimable->getButton()->getBackgroundSpriteName(), DailyTaskTableViewCell::kClaimFrame);
  EXPECT_TRUE(testsupport::find(claimable, "m_highlightedSprite")->isVisible());
  // Task 2 has an empty route, so there is nowhere for a button to lead.
  EXPECT_FALSE(noRoute->getButton()->isVisible());
  EXPECT_TRUE(testsupport::find(noRoute, "m_completeMark")->isVisible());
  EXPECT_FALSE(testsupport::find(noRoute, "m_unCompleteNode")->isVisible());
  EXPECT_FALSE(claimed->getButton()->isVisible());
  EXPECT_TRUE(testsupport::find(claimed, "m_completeMark")->isVisible());
  // Rewards: rows without a type or of type 0 take no label; three at most.
  EXPECT_EQ(claimable->getRewardLabel(0)->getAmount(), 4);
  // Task 3 lists amounts 4, 60, one without a type, 1 of type 0, 5 and 8. Skipping the two
  // unusable ones leaves 4, 60, 5 and 8, and the 8 finds no label.
  EXPECT_EQ(claimable->getRewardLabel(1)->getAmount(), 60);
  EXPECT_EQ(claimable->getRewardLabel(2)->getAmount(), 5);
  EXPECT_TRUE(noRoute->getRewardLabel(0)->isVisible());
  EXPECT_FALSE(noRoute->getRewardLabel(1)->isVisible());
  EXPECT_EQ(testsupport::find<engine::Label>(claimable, "m_progressLabel")->getString(),
            LanguageManager::instance(true)->getLanguage("dailyTask_progress_label", 1, 1));
}

// With 60 points and 20 already claimed, the three chests are in the three states a tap can meet:
// claimed, claimable and locked.
TEST_F(DailyTaskUITest, ChestsClaimWhenReachedToastWhenClaimedAndHintWhenLocked) {
  setChests(R"([{"Active":20,"Reward":[{"T":1,"ID":1,"N":100},{"T":7,"ID":0,"N":20}]},)"
            R"({"Active":60,"Reward":[{"T":1,"ID":3,"N":2}]},{"Active":100,"Reward":[{"T":1,"ID":3,"N":5}]}])");
  harness_.reply("11001", R"({"L":[],"ACT":60,"GET":[20]})");
  DailyTaskUI* page = openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->haveAward()) << "chest 2 waits";
  // A claimed chest: the toast, no request.
  ASSERT_TRUE(testsupport::tap(page->getChestButton(0)));
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + text("dailyTask_received")});
  // A locked chest: the hint with its first reward and no second one, no request.
  ASSERT_TRUE(testsupport::tap(page->getChestButton(2)));
  EXPECT_TRUE(page->getChestHint()->isVisible());
  // Covers both taps so far: neither the claimed nor the locked chest has asked the server.
  EXPECT_TRUE(harness_.callsOf("11003").empty());
  // The reached chest: "11003" {"Active": 60}, the rewards, its claimed look, dot 1 closed.
  harness_.reply("11003", R"({"R":[{"T":1,"ID":3,"N":2}]})");
  ASSERT_TRUE(testsupport::tap(page->getChestButton(1)));
  settle();
  ASSERT_EQ(harness_.callsOf("11003").size(), 1u);
  EXPECT_EQ(harness_.callsOf("11003")[0].param, R"({"Active":60})");
  auto* box = harness_.top<CommonMessageBoxUI>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getMsgType(), 5);
  EXPECT_EQ(chestFrame(page, 2), "dailyTask_chest_2_0.png");
  EXPECT_FALSE(testsupport::find(page, "m_movieSprite2")->isVisible());
  // With no tasks, two chests claimed and the third out of reach, nothing is left to collect and
  // the dot closes.
  EXPECT_EQ(RedPointInfo::instance(true)->getInfo(DailyTaskUI::kRedPoint), 0);
}

// The reply lists task 3 twice, so a claim by id has two rows to mark but must add its activity
// once.
TEST_F(DailyTaskUITest, ATaskClaimIsSentOnceShowsItsRewardsAndRaisesTheActivityOnce) {
  harness_.reply("11001", R"({"L":[{"DId":3,"NNM":1,"ST":1},{"DId":1,"NNM":0,"ST":0},{"DId":3,"NNM":1,"ST":1}],)"
                          R"("ACT":10})");
  DailyTaskUI* page = openPage();
  ASSERT_NE(page, nullptr);
  DailyTaskTableViewCell* first = row(page, 0);
  ASSERT_NE(first, nullptr);
  harness_.reply("11002", "{}");
  ASSERT_TRUE(testsupport::tap(first->getButton()));
  // The result of the second tap is left unchecked, because the button may already refuse touches;
  // what counts is the number of requests.
  testsupport::tap(first->getButton());
  settle();
  ASSERT_EQ(harness_.callsOf("11002").size(), 1u) << "a second press while the claim is pending sends nothing";
  EXPECT_EQ(harness_.callsOf("11002")[0].param, R"({"DailyId":3})");
  auto* box = harness_.top<CommonMessageBoxUI>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getMsgType(), 5);
  // Both tasks of id 3 are claimed and move behind the one in progress.
  EXPECT_EQ(idsOf(page->getTaskTable()->getTaskList()), (std::vector<int>{1, 3, 3}));
  EXPECT_EQ(page->getTaskTable()->getTaskList()[2].state, 2);
  // 10 from the reply plus the 60 of task 3 makes 70; counting both rows would make 130.
  EXPECT_EQ(page->getActivity(), 70) << "the task's 60 activity points, added once";
  EXPECT_EQ(testsupport::find<engine::Label>(page, "m_activityText")->getString(), "70");
  EXPECT_TRUE(testsupport::find(page, "m_movieSprite2")->isVisible()) << "60 reached: chest 2 glows";
  harness_.frame();
  // The row is looked up again after a frame, since the sorted list now has a claimed task at
  // index 1.
  DailyTaskTableViewCell* moved = row(page, 1);
  ASSERT_NE(moved, nullptr);
  EXPECT_TRUE(testsupport::find(moved, "m_completeMark")->isVisible());
}

// Activity 20 meets the chest's threshold from the start, so both claims can be made without
// depending on each other. The buttons are given as functions because the row has to be looked up
// afresh for every tap.
TEST_F(DailyTaskUITest, AClaimTheServerRefusesCanBeSentAgainAndADoubleTapSendsItOnce) {
  setChests(R"([{"Active":20,"Reward":[{"T":1,"ID":1,"N":100}]}])");
  harness_.reply("11001", R"({"L":[{"DId":3,"NNM":1,"ST":1}],"ACT":20})");
  DailyTaskUI* page = openPage();
  ASSERT_NE(page, nullptr);
  const struct {
    const char* func;
    const char* accepted;
    std::function<engine::Node*()> button;
  } claims[] = {
      {"11002", "{}", [&] { return static_cast<engine::Node*>(row(page, 0)->getButton()); }},
      {"11003", R"({"R":[{"T":1,"ID":1,"N":100}]})",
       [&] { return static_cast<engine::Node*>(page->getChestButton(0)); }},
  };
  for (const auto& c : claims) {
    SCOPED_TRACE(c.func);
    // Refused: no reward box, and the claim is still offered.
    harness_.replyBody(c.func, R"({"status":{"flag":2,"content":"later"}})");
    ASSERT_TRUE(testsupport::tap(c.button()));
    settle();
    ASSERT_EQ(harness_.callsOf(c.func).size(), 1u);
    EXPECT_EQ(harness_.top<CommonMessageBoxUI>(), nullptr);
    // Pressed again (twice, quickly): one more request and its reward box.
    harness_.reply(c.func, c.accepted);
    ASSERT_TRUE(testsupport::tap(c.button()));
    testsupport::tap(c.button());
    settle();
    EXPECT_EQ(harness_.callsOf(c.func).size(), 2u);
    ASSERT_NE(harness_.top<CommonMessageBoxUI>(), nullptr);
    // The box is closed for two reasons: a second one hidden under it would now come to the top,
    // and the next claim expects to start without a box.
    ASSERT_TRUE(testsupport::tap(harness_.find("m_closeBtn")));
    harness_.step(0.5);
    EXPECT_EQ(harness_.top<CommonMessageBoxUI>(), nullptr) << "one reward box";
  }
}

// The claim goes out, then the window is removed without an animation before the reply is taken
// in. From there on `page` and `first` must not be used.
TEST_F(DailyTaskUITest, AClaimPendingWhenTheWindowClosesReachesNothing) {
  harness_.reply("11001", R"({"L":[{"DId":1,"NNM":3,"ST":1}],"ACT":0})");
  DailyTaskUI* page = openPage();
  ASSERT_NE(page, nullptr);
  DailyTaskTableViewCell* first = row(page, 0);
  ASSERT_NE(first, nullptr);
  harness_.reply("11002", "{}");
  ASSERT_TRUE(testsupport::tap(first->getButton()));
  window_->popSelfFromViewStack(PopUpAnimate_None);
  harness_.step(0.5);
  ASSERT_TRUE(harness_.settleHttp());
  harness_.step(0.5);
  EXPECT_EQ(harness_.top<CommonMessageBoxUI>(), nullptr);
  // The dot stays: the task could still be claimed when the window went.
  EXPECT_NE(RedPointInfo::instance(true)->getInfo(DailyTaskUI::kRedPoint), 0);
}

TEST_F(DailyTaskUITest, WithoutActivityInTheTableTheChestsStandAtTheBarsEnd) {
  // Emptying the table makes the total activity 0, so a chest's place can no longer be its
  // threshold divided by that total.
  CFGDailyMission::array.clear();
  harness_.reply("11001", R"({"L":[],"ACT":0})");
  DailyTaskUI* page = openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getMaxActivity(), 0);
  const float width = testsupport::find(page, "m_progressNode")->getContentSize().width;
  for (int chest = 0; chest < DailyTaskUI::kChests; ++chest) {
    const float x = page->getChestButton(chest)->getParent()->getPositionX();
    // Dividing by a total of 0 would give infinity or not-a-number, so this is checked before the
    // place itself, which is the full width for every chest.
    EXPECT_TRUE(std::isfinite(x));
    EXPECT_FLOAT_EQ(x, width);
  }
  // The activity is 0 and the lowest threshold is 20, so no chest is reached, and there are no
  // tasks to claim.
  EXPECT_FALSE(page->haveAward());
}

}  // namespace
