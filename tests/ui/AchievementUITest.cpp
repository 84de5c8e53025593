// The grow-up window and its achievements page driven through the shared
// screen harness against the loopback game server: the opening tab by the
// dots, the "20501" list (merge with the table, order, dot 2), a claim
// ("20502", its award box, the list again), the jump routes, and the chest
// panel on the virtual clock (the states, the bob, the reward choice, "20503").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/TabView.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "engine/base/View.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "foundation/CFGAchieve.h"
#include "foundation/CFGPublic.h"
#include "foundation/LanguageManager.h"
#include "info/RedPointInfo.h"
#include "support/ScenarioTables.h"
#include "support/ScreenHarness.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/AchievementUI/AchievementView.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/HallGrowUpUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"

namespace {

CFGAchieve row(int id, int level, int target, int jump, const std::string& rewards, const char* kind = "N") {
  CFGAchieve achieve;
  achieve.id = id;
  achieve.level = level;
  achieve.target = target;
  achieve.jumpId = static_cast<short>(jump);
  achieve.rewards = rewards;
  achieve.progressKind = kind;
  return achieve;
}

std::vector<int> ids(const std::vector<AchievementTableViewCellData>& entries) {
  std::vector<int> out;
  for (const auto& entry : entries) out.push_back(entry.achieveId);
  return out;
}

class AchievementUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    Singleton<RedPointInfo>::singletonClearFunc();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    HallTopBar::installLoader();
    CFGAchieve::array = {row(5, 1, 10, 1, R"([{"T":1,"ID":1,"N":50}])"), row(2, 1, 3, 2, "[]"),
                         row(2, 2, 9, 3, R"([{"T":1,"ID":3,"N":2}])"), row(9, 1, 4, 5, "[]"),
                         row(9, 3, 40, 6, R"([{"T":1,"ID":1,"N":900}])"), row(1, 1, 0, 7, R"([{"T":1,"ID":1,"N":10}])"),
                         row(0, 2, 1, 0, "[]")};
    CFGAchieve::loaded = true;
    CFGPublic::load(false);
    publicRows_ = CFGPublic::array;
    scene_ = harness_.openScreenScene();
  }
  void TearDown() override {
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    CFGPublic::array = publicRows_;
    Singleton<RedPointInfo>::singletonClearFunc();
  }
  void setChests(const std::string& value) {
    for (CFGPublic& entry : CFGPublic::array) {
      if (entry.name == "TotalAchieveStarReward") entry.value = value;
    }
  }
  HallGrowUpUI* openWindow() {
    HallGrowUpUI* window = HallGrowUpUI::showUI();
    EXPECT_NE(window, nullptr);
    if (window) window->pushSelfToViewStack();
    harness_.step(0.5);
    EXPECT_TRUE(harness_.settleHttp());
    harness_.frame();
    return window;
  }
  AchievementView* openAchievements() {
    HallGrowUpUI* window = openWindow();
    if (!window) return nullptr;
    EXPECT_TRUE(testsupport::tap(harness_.find("growUpTab2")));
    EXPECT_TRUE(harness_.settleHttp());
    harness_.frame();
    return dynamic_cast<AchievementView*>(window->getTabView()->getPage(HallGrowUpUI::kAchievementTab));
  }

  // After a claim: its one request with this body, and the reward box on top once its reply is handled.
  void expectClaimWithAwardBox(const std::string& func, const std::string& param) {
    ASSERT_TRUE(harness_.settleHttp());
    harness_.step(0.5);
    ASSERT_TRUE(harness_.settleHttp());
    harness_.frame();
    ASSERT_EQ(harness_.callsOf(func).size(), 1u);
    EXPECT_EQ(harness_.callsOf(func)[0].param, param);
    auto* box = harness_.top<CommonMessageBoxUI>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMsgType(), 5);
  }

  testsupport::HeldTable<CFGAchieve> heldAchieve_;
  testsupport::HeldTable<CFGPublic> heldPublic_;
  std::vector<CFGPublic> publicRows_;
  testsupport::ScreenHarness harness_;
  engine::Scene* scene_ = nullptr;
};

TEST_F(AchievementUITest, TheWindowOpensAtTheFirstTabWithADot) {
  const struct {
    const char* name;
    std::vector<int> dots;
    int opening;
  } cases[] = {{"no dot", {}, 0}, {"daily and achievements", {1, 2}, 1}, {"achievements only", {2}, 2},
               {"growth", {10, 2}, 0}};
  harness_.reply("20501", "{}");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int dot : {1, 2, 10}) RedPointInfo::instance(true)->closeRedPoint(dot);
    for (int dot : c.dots) RedPointInfo::instance(true)->openRedPoint(dot);
    HallGrowUpUI* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getViewID(), HallGrowUpUI::kViewId);
    EXPECT_EQ(window->getTabView()->getCurrTabSeleteId(), c.opening);
    window->popSelfFromViewStack(PopUpAnimate_None);
    harness_.step(0.5);
  }
}

TEST_F(AchievementUITest, ATallWindowReadsTheWideLayoutAndMovesTheTabLabels) {
  harness_.reply("20501", "{}");
  HallGrowUpUI* normal = openWindow();
  ASSERT_NE(normal, nullptr);
  const float normalX = normal->getTabButton(1)->getLabel()->getPositionX();
  normal->popSelfFromViewStack(PopUpAnimate_None);
  harness_.step(0.5);
  harness_.director().setView(engine::View::create("tall", engine::Size(2080, 960)));
  ASSERT_TRUE(PopUpViewManager::useIphoneXCCBI());
  HallGrowUpUI* tall = openWindow();
  ASSERT_NE(tall, nullptr);
  EXPECT_FLOAT_EQ(tall->getTabButton(1)->getLabel()->getPositionX(), normalX + 20.0f);
  ASSERT_NE(tall->getTabView(), nullptr);
  EXPECT_FLOAT_EQ(tall->getTabView()->getPositionX(), 80.0f) << "the wide layout moves the tab bar";
}

TEST_F(AchievementUITest, TheListMergesTheReplySortsAndClaimsOnce) {
  RedPointInfo::instance(true)->openRedPoint(AchievementView::kRedPoint);
  harness_.reply("20501", R"({"L":[{"AC":5,"S":0,"AN":4,"ST":1},{"AC":2,"S":1,"AN":5,"ST":0},)"
                          R"({"AC":9,"S":3,"AN":40,"ST":1},{"AC":1,"S":0,"AN":0,"ST":1},{"AC":77,"S":1}],)"
                          R"("TT":{"TGL":0,"TS":1,"TST":0}})");
  AchievementView* page = openAchievements();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(ids(page->getEntries()), (std::vector<int>{1, 5, 2, 9}));
  const AchievementTableViewCellData& two = page->getEntries()[2];
  EXPECT_EQ(two.target, 9) << "stars 1 take level 2";
  EXPECT_EQ(two.jumpId, 3);
  ASSERT_EQ(two.awards.size(), 1u);
  EXPECT_EQ(two.awards[0].num, 2);
  EXPECT_EQ(two.progressText, "5/9");
  EXPECT_EQ(page->getEntries()[3].target, 40) << "three stars keep level 3";
  EXPECT_TRUE(RedPointInfo::instance(true)->getInfo(AchievementView::kRedPoint) != 0) << "claims are left";

  // Claim the first row with a double tap: one "20502", the award box, the list again.
  auto* cell = dynamic_cast<AchievementTableViewCell*>(page->getTableView()->cellAtIndex(0));
  ASSERT_NE(cell, nullptr);
  engine::Node* button = testsupport::find(cell, "m_headToButton");
  harness_.reply("20502", "{}");
  harness_.reply("20501", R"({"L":[{"AC":9,"S":3,"AN":40,"ST":0}],"TT":{"TGL":0,"TS":1,"TST":0}})");
  const size_t listCalls = harness_.callsOf("20501").size();
  ASSERT_TRUE(testsupport::tap(button));
  testsupport::tap(button);
  expectClaimWithAwardBox("20502", R"({"AC":1})");
  EXPECT_EQ(harness_.callsOf("20501").size(), listCalls + 1);
  EXPECT_EQ(RedPointInfo::instance(true)->getInfo(AchievementView::kRedPoint), 0) << "nothing left to claim";
}

TEST_F(AchievementUITest, ARefusedClaimShowsNoBoxAndCanBeSentAgain) {
  harness_.reply("20501", R"({"L":[{"AC":5,"S":0,"AN":10,"ST":1}]})");
  harness_.replyBody("20502", R"({"status":{"flag":2,"content":"later"}})");
  AchievementView* page = openAchievements();
  ASSERT_NE(page, nullptr);
  auto* cell = dynamic_cast<AchievementTableViewCell*>(page->getTableView()->cellAtIndex(0));
  ASSERT_NE(cell, nullptr);
  ASSERT_EQ(cell->getData().achieveId, 5);
  ASSERT_TRUE(testsupport::tap(testsupport::find(cell, "m_headToButton")));
  ASSERT_TRUE(harness_.settleHttp());
  harness_.step(0.5);
  EXPECT_EQ(harness_.top<CommonMessageBoxUI>(), nullptr);
  EXPECT_FALSE(page->isClaimPending()) << "the refusal ends the claim";
  // The row still offers the claim: pressed again on the same tab, it is sent again.
  ASSERT_TRUE(testsupport::tap(testsupport::find(cell, "m_headToButton")));
  ASSERT_TRUE(harness_.settleHttp());
  harness_.step(0.5);
  EXPECT_EQ(harness_.callsOf("20502").size(), 2u);
  // Another tab and back again: the next claim goes too.
  ASSERT_TRUE(testsupport::tap(harness_.find("growUpTab0")));
  harness_.step(1.0);
  ASSERT_TRUE(testsupport::tap(harness_.find("growUpTab2")));
  harness_.step(1.0);
  ASSERT_TRUE(harness_.settleHttp());
  harness_.frame();
  EXPECT_FALSE(page->isClaimPending());
  cell = dynamic_cast<AchievementTableViewCell*>(page->getTableView()->cellAtIndex(0));
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(testsupport::tap(testsupport::find(cell, "m_headToButton")));
  ASSERT_TRUE(harness_.settleHttp());
  EXPECT_EQ(harness_.callsOf("20502").size(), 3u);
}

TEST_F(AchievementUITest, JumpIdsGiveTheHallRoutes) {
  const struct {
    int jump;
    std::vector<int> route;
  } cases[] = {{1, {3}}, {2, {8}}, {3, {1}}, {4, {}}, {5, {0}}, {6, {2, 0}}, {7, {7}}, {99, {}}, {0, {}}};
  for (const auto& c : cases) EXPECT_EQ(achievementdata::jumpRoute(c.jump), c.route) << c.jump;
  // A complete entry whose flag is still set sorts last but keeps a claim open.
  AchievementTableViewCellData complete;
  complete.achieveId = 1;
  complete.stars = 3;
  complete.claimable = true;
  AchievementTableViewCellData running;
  running.achieveId = 8;
  EXPECT_TRUE(running < complete);
  EXPECT_TRUE(achievementdata::anythingToClaim({complete}, AchievementChestUIData()));
  EXPECT_FALSE(achievementdata::anythingToClaim({running}, AchievementChestUIData()));
  EXPECT_FLOAT_EQ(achievementdata::progressRatio(5, 0), 1.0f);
  EXPECT_FLOAT_EQ(achievementdata::progressRatio(-3, 10), 0.0f);
  EXPECT_FLOAT_EQ(achievementdata::progressRatio(30, 10), 1.0f);
  EXPECT_FLOAT_EQ(achievementdata::progressRatio(5, 10), 0.5f);
}

TEST_F(AchievementUITest, ChestsCountTheMembersWithoutGaps) {
  const std::string chests = R"({"1":{"TotalStar":3,"A1":[{"T":1,"ID":1,"N":1}]},"2":{"TotalStar":6},)"
                             R"("4":{"TotalStar":9}})";
  rapidjson::Document tt;
  AchievementChestUIData chest;
  tt.Parse(R"({"TGL":1,"TS":4,"TST":0})");
  achievementdata::decodeChest(chest, tt, chests);
  EXPECT_FALSE(chest.noMore);
  EXPECT_EQ(chest.targetStar, 6);
  tt.Parse(R"({"TGL":2,"TS":9,"TST":0})");
  achievementdata::decodeChest(chest, tt, chests);
  EXPECT_TRUE(chest.noMore);
  EXPECT_EQ(chest.targetStar, 6) << "the last threshold stays";
  for (const char* broken : {"", "[1]", "{\"1\":5}", "not json"}) {
    AchievementChestUIData none;
    tt.Parse(R"({"TGL":0,"TS":1,"TST":1})");
    achievementdata::decodeChest(none, tt, broken);
    EXPECT_TRUE(none.noMore || none.awards.empty()) << broken;
  }
}

TEST_F(AchievementUITest, TheChestPanelBobsLocksAndReceivesTheChosenReward) {
  setChests(R"({"1":{"TotalStar":3,"A1":[{"T":1,"ID":1,"N":11}],"A2":[{"T":1,"ID":3,"N":22}],)"
            R"("A3":[{"T":7,"ID":0,"N":33}]}})");
  harness_.reply("20501", R"({"L":[],"TT":{"TGL":0,"TS":3,"TST":1}})");
  AchievementView* page = openAchievements();
  ASSERT_NE(page, nullptr);
  AchievementChestUI* panel = page->getChestUI();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->getCanReceive());
  auto* chest = testsupport::find<engine::Sprite>(panel, "m_chest");
  ASSERT_NE(chest, nullptr);
  // A change stops the bob and puts the chest back; the new bob starts from there.
  harness_.step(0.7);
  panel->setCanReceive(true);
  const engine::Vec2 rest = chest->getPosition();
  harness_.step(1.5);
  EXPECT_NEAR(chest->getPosition().y, rest.y + 4.0f, 0.05f);
  harness_.step(1.5);
  EXPECT_NEAR(chest->getPosition().y, rest.y, 0.05f);

  // The choice: receive without one is refused with the toast; the second reward is sent as 2.
  ASSERT_TRUE(testsupport::tap(testsupport::find(panel, "m_openButton")));
  harness_.step(0.5);
  auto* popup = harness_.top<AchievementChestReceiveView>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getViewID(), AchievementChestReceiveView::kViewId);
  ASSERT_NE(popup->getItem(2), nullptr);
  EXPECT_EQ(popup->getItem(3), nullptr);
  ASSERT_TRUE(testsupport::tap(testsupport::find(popup, "m_receiveButton")));
  EXPECT_EQ(testsupport::toastTexts(),
            std::vector<std::string>{"E:" + LanguageManager::instance(true)->getLanguage("Achievement_ReceiveChose_null")});
  EXPECT_TRUE(harness_.callsOf("20503").empty());
  ASSERT_TRUE(testsupport::tap(testsupport::find(popup->getItem(0), "m_touchButton")));
  ASSERT_TRUE(testsupport::tap(testsupport::find(popup->getItem(1), "m_touchButton")));
  EXPECT_FALSE(popup->getItem(0)->getSelected());
  EXPECT_TRUE(popup->getItem(1)->getSelected());
  harness_.reply("20503", "{}");
  harness_.reply("20501", R"({"L":[],"TT":{"TGL":1,"TS":3,"TST":0}})");
  ASSERT_TRUE(testsupport::tap(testsupport::find(popup, "m_receiveButton")));
  expectClaimWithAwardBox("20503", R"({"AID":2})");
  // The last chest taken: the open chest, no detail, dot 2 closed.
  EXPECT_TRUE(page->getChestData().noMore);
  EXPECT_EQ(chest->getSourceName(), AchievementChestUI::kOpenChest);
  EXPECT_EQ(testsupport::find<engine::Label>(panel, "m_tipLabel")->getString(),
            LanguageManager::instance(true)->getLanguage("Achievement_ChestNoMore"));
  EXPECT_FALSE(testsupport::isShown(testsupport::find(panel, "m_rewardView")));
  testsupport::tap(testsupport::find(panel, "m_chestButton"));
  EXPECT_FALSE(testsupport::isShown(testsupport::find(panel, "m_rewardView")));
  EXPECT_EQ(RedPointInfo::instance(true)->getInfo(AchievementView::kRedPoint), 0);
}

}  // namespace
