// The tutorial manager's share of a battle: which ids start a battle tutorial,
// removal, and the end of a battle with and without ending the tutorials.
#include <gtest/gtest.h>

#include "battle/scene/BattleScreens.h"
#include "engine/base/RefPtr.h"
#include "guide/BattleGuide.h"
#include "guide/GuideManage.h"

namespace {

class GuideManageTest : public ::testing::Test {
 protected:
  ~GuideManageTest() override { Singleton<GuideManage>::singletonClearFunc(); }
  GuideManage& guides() { return *GuideManage::instance(true); }
};

TEST_F(GuideManageTest, OnlyIdsFromTwoOnStartABattleTutorial) {
  struct Case {
    int guideId;
    bool started;
  };
  const Case cases[] = {{-1, false}, {0, false}, {1, false}, {2, true}, {7, true}};
  for (const Case& c : cases) {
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
  engine::RefPtr<GuideBase> guide(guides().addBattleGuide(3, nullptr));
  ASSERT_NE(guide.get(), nullptr);
  EXPECT_TRUE(guides().isInBattle());
  guides().remveGuide(guide.get());
  EXPECT_TRUE(guide->isFinished());
  EXPECT_EQ(guides().getRunningCount(), 0u);
  guides().remveGuide(guide.get());  // no longer running: nothing happens
  guides().remveGuide(nullptr);
  EXPECT_EQ(guides().getRunningCount(), 0u);
}

TEST_F(GuideManageTest, TheEndOfABattleEndsUnfinishedTutorialsUnlessTheReasonIsOne) {
  engine::RefPtr<GuideBase> kept(guides().addBattleGuide(2, nullptr));
  guides().battleEnd(1);
  EXPECT_FALSE(guides().isInBattle());
  EXPECT_FALSE(kept->isFinished());
  guides().battleEnd(4);
  EXPECT_TRUE(kept->isFinished());
}

TEST_F(GuideManageTest, InstalledItAnswersTheBattleScenesTutorialCalls) {
  GuideManage::installAsBattleGuides();
  EXPECT_EQ(&BattleGuides::get(), static_cast<BattleGuides*>(&guides()));
  Singleton<GuideManage>::singletonClearFunc();
  // The manager gone, the scene's calls fall back to doing nothing.
  EXPECT_EQ(BattleGuides::get().addBattleGuide(5, nullptr), nullptr);
}

}  // namespace
