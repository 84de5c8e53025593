// The tutorial manager's share of a battle: which ids start a battle tutorial,
// removal, and the end of a battle with and without ending the tutorials.
#include <gtest/gtest.h>

#include "battle/scene/BattleSceneServices.h"
#include "battle/scene/BattleScreens.h"
#include "battle/unit/ReplayBattleServices.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "guide/BattleGuide.h"
#include "foundation/CFGPublic.h"
#include "guide/GuideControllerLinks.h"
#include "guide/GuideManage.h"
#include "guide/GuideFixture.h"
#include "support/LogCapture.h"
#include "ui/Panels/battleLoading/LoadingUI.h"

namespace {

// Drives the tutorial manager through its singleton, through the BattleGuides link the battle
// scene calls, and through the ControllerLinks the hall data calls. This fixture deletes the
// singleton in its destructor, so the first guides() call of the next test makes an empty manager.
// NoviceTest works on static settings rows instead, so it also saves and restores them and takes
// the installed links down again. The last test needs no fixture, as it only samples the start
// values of new loading rows.
class GuideManageTest : public ::testing::Test {
 protected:
  ~GuideManageTest() override { Singleton<GuideManage>::singletonClearFunc(); }
  GuideManage& guides() { return *GuideManage::instance(true); }
  guidetest::GuideTable table_;
};

TEST_F(GuideManageTest, OnlyIdsFromTwoOnStartABattleTutorial) {
  struct Case {
    int guideId;
    bool started;
  };
  // 4 has no row in the table.
  const Case cases[] = {{-1, false}, {0, false}, {1, false}, {2, true}, {4, false}, {7, true}};
  for (const Case& c : cases) {
    // Nothing is removed inside the loop, so the count grows from case to case: 0 before id 2 and
    // 1 before id 7. Each case therefore compares with the count taken just before it.
    const size_t before = guides().getRunningCount();
    GuideBase* guide = guides().addBattleGuide(c.guideId, nullptr);
    EXPECT_EQ(guide != nullptr, c.started) << c.guideId;
    EXPECT_EQ(guides().getRunningCount(), before + (c.started ? 1 : 0)) << c.guideId;
    if (guide != nullptr) {
      EXPECT_EQ(guide->getGuideId(), c.guideId);
    }
  }
}

TEST_F(GuideManageTest, RemovingStopsTheTutorialAndForgetsIt) {
  // The test holds its own reference, so the tutorial can still be asked for its state after the
  // manager has let it go.
  engine::RefPtr<GuideBase> guide(guides().addBattleGuide(3, nullptr));
  ASSERT_NE(guide.get(), nullptr);
  guides().remveGuide(guide.get());
  EXPECT_TRUE(guide->getIsEnd());
  EXPECT_EQ(guides().getRunningCount(), 0u);
  guides().remveGuide(guide.get());  // no longer running: nothing happens
  guides().remveGuide(nullptr);
  EXPECT_EQ(guides().getRunningCount(), 0u);
}

TEST_F(GuideManageTest, TheEndOfABattleEndsUnfinishedTutorialsUnlessTheReasonIsOne) {
  engine::RefPtr<GuideBase> kept(guides().addBattleGuide(2, nullptr));
  guides().battleStart();
  EXPECT_TRUE(guides().getIsBattling());
  guides().battleEnd(1);
  EXPECT_FALSE(guides().getIsBattling());
  EXPECT_FALSE(kept->getIsEnd());
  // There is no battleStart before this second call, so ending the tutorials does not depend on
  // the battling flag, only on the reason.
  guides().battleEnd(4);
  EXPECT_TRUE(kept->getIsEnd());
}

TEST_F(GuideManageTest, InstalledTheCurrentManagerAnswersTheBattleScenesTutorialCallsAcrossASoftRestart) {
  GuideManage::installAsBattleGuides();
  engine::RefPtr<GuideBase> first(BattleGuides::get().addBattleGuide(5, nullptr));
  ASSERT_NE(first.get(), nullptr);
  EXPECT_EQ(guides().getRunningCount(), 1u);
  // The soft restart deletes the manager; the installation made once still
  // answers, through the manager made afresh.
  Singleton<GuideManage>::singletonClearFunc();
  engine::RefPtr<GuideBase> second(BattleGuides::get().addBattleGuide(6, nullptr));
  ASSERT_NE(second.get(), nullptr);
  // The count is 1 and not 2, because the new manager knows nothing of the tutorial the deleted
  // one was running.
  EXPECT_EQ(guides().getRunningCount(), 1u);
  EXPECT_EQ(second->getGuideId(), 6);
  // The installation outlives the manager, and the fixture clears only the manager, so the test
  // takes the link down itself.
  BattleGuides::install(nullptr);
}

TEST_F(GuideManageTest, TheSpecialNoviceModeReachesTheBattleLogicOfAShownBattleOnly) {
  GuideManage::installAsBattleGuides();
  BattleSceneServices shown;
  ReplayBattleServices headless;
  EXPECT_FALSE(shown.isNoviceSpecial());
  guides().setIsNoviceSpecial(true);
  EXPECT_TRUE(guides().getIsNoviceSpecial());
  // The services object was made before the mode changed, so it must ask the manager at each call
  // and not keep an early answer.
  EXPECT_TRUE(shown.isNoviceSpecial());
  EXPECT_FALSE(headless.isNoviceSpecial());
  guides().setIsNoviceSpecial(false);
  EXPECT_FALSE(shown.isNoviceSpecial());
  Singleton<GuideManage>::singletonClearFunc();
  EXPECT_FALSE(shown.isNoviceSpecial());
  BattleGuides::install(nullptr);
}

}  // namespace

namespace {

// The tutorial step of the hall data: mission codes by their place in the
// public settings' list, and the controller's rows handed to the loading screen.
class NoviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rows and the loaded flag are static, so without this copy a test's rows would stay in
    // place for later tests in the same process.
    saved_ = CFGPublic::array;
    savedLoaded_ = CFGPublic::loaded;
    CFGPublic::loaded = true;
  }
  void TearDown() override {
    CFGPublic::array = saved_;
    CFGPublic::loaded = savedLoaded_;
    ControllerLinks::install(nullptr);
    Singleton<GuideManage>::singletonClearFunc();
    // Draining comes last, so that anything the steps above leave in the pool is released before
    // the next test.
    engine::AutoreleasePool::getInstance().drain();
  }
  static void useCodes(const std::string& value) {
    CFGPublic row;
    row.name = "GuildMissionCode";
    row.value = value;
    // The whole table is replaced by one row, so no other setting can be found while a test runs.
    CFGPublic::array = {row};
  }
  std::vector<CFGPublic> saved_;
  bool savedLoaded_ = false;
};

TEST_F(NoviceTest, AMissionCodeIsItsPlaceInTheListOrNone) {
  useCodes("[10001,20001,30001]");
  // Places count from 1, which leaves 0 free to mean no place: 30001 is third in the list and
  // gives 3. An unlisted code, an unreadable value and a missing row all give 0.
  EXPECT_EQ(GuideManage::getNoviceId(30001), 3);
  EXPECT_EQ(GuideManage::getNoviceId(10001), 1);
  EXPECT_EQ(GuideManage::getNoviceId(40001), 0);
  useCodes("not a list");
  EXPECT_EQ(GuideManage::getNoviceId(10001), 0);
  CFGPublic::array.clear();
  EXPECT_EQ(GuideManage::getNoviceId(10001), 0) << "no row";
}

TEST_F(NoviceTest, ADownloadedListNestedPastTheReadersLimitIsRefusedWithoutRecursion) {
  // A million levels: a recursive parse would run out of stack.
  const size_t depth = 1000000;
  // The brackets balance, so the depth alone is the reason for the refusal.
  useCodes(std::string(depth, '[') + "10001" + std::string(depth, ']'));
  testsupport::LogCapture log;
  EXPECT_EQ(GuideManage::getNoviceId(10001), 0);
  EXPECT_EQ(log.count("table value \"GuildMissionCode\" is not JSON: nested deeper than 512 levels"), 1u);
}

TEST_F(NoviceTest, TheControllersAnswersReachTheTutorialManagerAndTheLoadingScreen) {
  GuideControllerLinks::install();
  useCodes("[10001,20001]");
  // 20001 is second in the list, so getNoviceId gives 2, and setNovice hands that to the manager.
  ControllerLinks::current().setNovice(ControllerLinks::current().getNoviceId(20001));
  EXPECT_EQ(GuideManage::instance(true)->getNovice(), 2);

  std::vector<ControllerLinks::LoadingRow> rows(10);
  rows[5].playerId = 77;
  rows[5].nickname = "p77";
  rows[5].color = 4;
  rows[5].percent = 12;
  // Rows are copied field by field under other names: color 4 becomes colorId 4, and percent 12
  // replaces the random starting progress. Row 0 was left untouched and shows the defaults.
  ControllerLinks::current().setLoadingRows(rows);
  ASSERT_EQ(LoadingUI::m_pItemNodeInfoVec.size(), 10u);
  EXPECT_EQ(LoadingUI::m_pItemNodeInfoVec[5].playerId, 77);
  EXPECT_EQ(LoadingUI::m_pItemNodeInfoVec[5].nickName, "p77");
  EXPECT_EQ(LoadingUI::m_pItemNodeInfoVec[5].colorId, 4);
  EXPECT_EQ(LoadingUI::m_pItemNodeInfoVec[5].progress, 12);
  EXPECT_EQ(LoadingUI::m_pItemNodeInfoVec[0].playerId, -1);
  EXPECT_EQ(LoadingUI::m_pItemNodeInfoVec[0].photoFrame, 1);
  // This list is static and TearDown does not touch it, so it is emptied here.
  LoadingUI::m_pItemNodeInfoVec.clear();
}

TEST(LoadingRow, ANewRowStartsAtARandomPercentBelowForty) {
  // The start value is random, so one row would say little about the range. Fifty are sampled.
  for (int i = 0; i < 50; ++i) {
    const LoadingUI::LoadingUIItemNodeInfo row;
    EXPECT_GE(row.progress, 0);
    EXPECT_LT(row.progress, 40);
    EXPECT_EQ(row.playerId, -1);
    EXPECT_EQ(row.skillId, -1);
  }
}

}  // namespace
