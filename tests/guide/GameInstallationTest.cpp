// The game's one installation: every launch of the game's application runs
// it before start-up step 1; it installs each interface answer once per
// process, in its order, and a launch after the soft restart installs nothing
// again while the answers keep answering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameController.h"
#include "battle/scene/BattleScreens.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "guide/GameApplication.h"
#include "guide/GameInstallation.h"
#include "guide/GuideBase.h"
#include "guide/GuideManage.h"
#include "network/UpdateResManager.h"
#include "support/InstalledInterfaces.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Who answers each interface once the game is installed: the same table holds
// for the desktop host and the product library (tests/platform).
const std::vector<GameInstallation::Answer> kInstalled = {
    {"SessionNotices", "LoginSessionNotices"},
    {"UpdateResLink", "GameUpdateLink"},
    {"ShellNotices", "LoginShellNotices"},
    {"UiSounds", "SoundManagerUiSounds"},
    {"BattleEffectSounds", "BattleWidgetSounds"},
    {"BattleCommandSocket", "BattleSocketCommands"},
    {"ErrorTips", "QueuedErrorTips"},
    {"RequestResender", "ModelRequestResender"},
    {"MailRedPointCheck", "MailListRedPointCheck"},
    {"PurchaseNotices", "RechargePurchaseNotices"},
    {"BattleScreens", "BattleScreenSet"},
    {"BattleGuides", "CurrentGuideManage"},
    {"ControllerLinks", "GuideControllerLinks"},
    {"HallSceneLinks", "GuideHallLinks"},
    {"LoginScreenLinks", "RoleCreationLinks"},
};

std::vector<std::string> column(const std::vector<GameInstallation::Answer>& answers, bool answeredBy) {
  std::vector<std::string> names;
  for (const GameInstallation::Answer& answer : answers) {
    names.push_back(answeredBy ? answer.answeredBy : answer.interfaceName);
  }
  return names;
}

class GameInstallationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setWallClock(&clock_);
    engine::SettingsStore::destroyInstance();
    files().setWritablePath(writable_.path());
    files().setDefaultResourceRootPath(testsupport::sourceDir() + "/Resources");
  }
  void TearDown() override {
    engine::Director::getInstance()->reset();
    engine::HttpClient::destroyInstance();
    engine::SettingsStore::destroyInstance();
    files().setDefaultResourceRootPath("");
    engine::setWallClock(nullptr);
  }
  static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }
  static void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(0.02f);
  }

  engine::ManualClock clock_{1767225600LL * 1000000};
  testsupport::TempDir writable_;
};

TEST_F(GameInstallationTest, TheLaunchInstallsEveryAnswerInItsOrderBeforeStepOne) {
  // Before the launch the headless defaults answer every interface.
  const std::vector<GameInstallation::Answer> before = GameInstallation::answers();
  EXPECT_EQ(column(before, false), column(kInstalled, false));
  for (size_t i = 0; i < before.size(); ++i) EXPECT_NE(before[i].answeredBy, kInstalled[i].answeredBy) << i;

  testsupport::LogCapture log;
  GameApplication app;
  ASSERT_TRUE(app.run());
  const std::vector<GameInstallation::Answer> after = GameInstallation::answers();
  EXPECT_EQ(column(after, false), column(kInstalled, false));
  EXPECT_EQ(column(after, true), column(kInstalled, true));
  EXPECT_EQ(GameInstallation::calls(), 1);
  EXPECT_EQ(GameInstallation::installations(), 1);
  // Step 1 of the launch reached the account flow's step reporter.
  EXPECT_TRUE(log.contains("step 1 not reported: no main server address"));
  EXPECT_EQ(log.count(std::string("interfaces answered: ") + testsupport::kInstalledInterfaces), 1u);
}

TEST_F(GameInstallationTest, ALaunchAfterTheSoftRestartInstallsNothingAgainAndTheAnswersStillAnswer) {
  GameApplication app;
  ASSERT_TRUE(app.run());
  stepFrames(3);
  engine::RefPtr<GuideBase> before(BattleGuides::get().addBattleGuide(10001, nullptr));
  ASSERT_NE(before.get(), nullptr);

  // The soft restart deletes the registered singletons (the tutorial manager
  // among them) and shows the loading scene through the installed link.
  UpdateResManager::instance(false)->restartGame();
  stepFrames(2);
  EXPECT_EQ(GameController::instance(false)->getSceneType(), GameController::SceneType_Loading);

  // The app's activity made again in the same process launches once more.
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  stepFrames(2);
  EXPECT_EQ(GameInstallation::calls(), 2);
  EXPECT_EQ(GameInstallation::installations(), 1);
  EXPECT_EQ(column(GameInstallation::answers(), true), column(kInstalled, true));
  engine::RefPtr<GuideBase> after(BattleGuides::get().addBattleGuide(10001, nullptr));
  ASSERT_NE(after.get(), nullptr);
  EXPECT_EQ(GuideManage::instance(true)->getRunningCount(), 1u);
}

}  // namespace
