// The scenes before the login on virtual time: the SDK launch screen by its
// launch mode, the logo and its first-run settings, the loading scene and the
// hall login reply that leads to the hall.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/sprite/Sprite.h"
#include "network/NetManager.h"

namespace {

using namespace apptest;

struct ModeCase {
  const char* name;
  const char* mode;
  double sdkReadyAt;  // when the SDK reports that it is ready (< 0: never)
  const char* first;  // the first scene that runs
  double launchAt;    // when the launch scene takes over (0: it runs first)
  bool picture;
};

// GoogleTest finds this overload by argument-dependent lookup and names a failing row by its text;
// without it the struct would print as raw bytes.
void PrintTo(const ModeCase& row, std::ostream* out) { *out << row.name; }

// TEST_P needs a fixture that also carries the parameter, so the shell fixture is joined with the
// row type here.
class LaunchModeTest : public AppTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(LaunchModeTest, TheSplashWaitsAsItsModeSays) {
  const ModeCase& row = GetParam();
  useLaunchMode(row.mode);
  AppDelegate app;
  app.run();
  // Four seconds covers the slowest row: picture_3s needs 3 s to reach its second scene, and a row
  // that begins with the launch scene needs about 2 s to reach the loading scene. Both therefore
  // leave at least two entries in shown_.
  for (int i = 0; i < 200; ++i) {  // 4 s
    // The flag is set before the frame is stepped, so that same frame can act on it. The 1e-9 lets
    // a clock that lands a hair under 0.5 still count as 0.5 and not slip by one frame.
    if (row.sdkReadyAt >= 0.0 && now_ + 1e-9 >= row.sdkReadyAt) shell_.sdkReady = true;
    frame();
  }
  // This must stop the test on failure, because the checks below index the first two entries.
  ASSERT_GE(shown_.size(), 2u);
  EXPECT_EQ(shown_[0].scene, row.first);
  EXPECT_NEAR(shown_[0].at, kFrameSeconds, 1e-9);
  if (row.launchAt > 0.0) {
    // The tolerance is two and a half frames, 50 ms at 20 ms a frame, so sdk_and_minimum passes
    // between 1.45 s and 1.55 s.
    EXPECT_EQ(shown_[1].scene, "LaunchScene");
    // The wait counts from the first frame the splash is on the stage.
    EXPECT_NEAR(shown_[1].at, row.launchAt, kFrameSeconds * 2.5);
  }
  // The launch scene comes once, then the loading scene; no empty scene anywhere.
  int launches = 0;
  for (const Shown& shown : shown_) {
    EXPECT_NE(shown.scene, "other");
    launches += shown.scene == "LaunchScene" ? 1 : 0;
  }
  EXPECT_EQ(launches, 1);
  if (std::string(row.first) == "SdkLaunchScene") {
    const auto* splash = dynamic_cast<const SdkLaunchScene*>(director().getRunningScene());
    EXPECT_EQ(splash, nullptr) << "the splash has gone";
  }
}

// The two sdk rows share the ready time 0.5 and the minimum 1.5 and differ only in the mode
// number: 7 ends the splash as soon as the SDK is ready at 0.5 s, while 15 holds it until 1.5 s.
INSTANTIATE_TEST_SUITE_P(Modes, LaunchModeTest,
                         ::testing::Values(ModeCase{"empty", "", -1, "LaunchScene", 0, false},
                                           ModeCase{"closed", "0", -1, "LaunchScene", 0, false},
                                           ModeCase{"picture_3s", "3", -1, "SdkLaunchScene", 3.0, true},
                                           ModeCase{"sdk_before_minimum", "7,1.5", 0.5, "SdkLaunchScene", 0.5, true},
                                           ModeCase{"sdk_and_minimum", "15,1.5", 0.5, "SdkLaunchScene", 1.5, true},
                                           ModeCase{"unreadable", "x,y", -1, "LaunchScene", 0, false}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(AppTest, TheSplashReadsItsModeAndShowsItsPicture) {
  useLaunchMode("15,1.5");
  engine::RefPtr<SdkLaunchScene> splash(SdkLaunchScene::createScene());
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->getMode(), 15);
  EXPECT_FLOAT_EQ(splash->getMinimumSeconds(), 1.5f);
  EXPECT_TRUE(splash->isOpen(SdkLaunchScene::SDK_LAUNCH_OPEN | SdkLaunchScene::SDK_LAUNCH_WAIT_SDK));
  EXPECT_EQ(splash->getChildrenCount(), 1u) << "the picture, even without its file";

  useLaunchMode("0");
  // Null is a normal result here: the controller has already moved to the launch scene type by the
  // time the call returns, so a caller must not treat it as a failed creation.
  EXPECT_EQ(SdkLaunchScene::createScene(), nullptr) << "closed: it hands over and reports no scene";
  EXPECT_EQ(GameController::instance(false)->getSceneType(), GameController::SceneType_Launch);
}

TEST_F(AppTest, TheLogoHasFadedOutWhenTheLoadingSceneEntersAfterTwoSeconds) {
  AppDelegate app;
  app.run();
  frame();
  auto* launch = dynamic_cast<LaunchScene*>(director().getRunningScene());
  ASSERT_NE(launch, nullptr);
  // The counted pointer keeps the logo alive after the launch scene is replaced, since its opacity
  // is read once more at the end.
  engine::RefPtr<engine::Node> logo;
  for (engine::Node* child : launch->getChildren()) {
    if (dynamic_cast<engine::Sprite*>(child)) logo = child;
  }
  ASSERT_NE(logo, nullptr);
  EXPECT_LT(logo->getOpacity(), 10) << "starts invisible";
  runFor(1.0);
  EXPECT_GT(logo->getOpacity(), 200) << "faded in after 1 s";
  runFor(1.0);
  ASSERT_EQ(shown_.back().scene, "LoadingScene");
  // The launch scene enters with the first frame, so its two seconds end one frame late, at 2.02
  // s.
  EXPECT_NEAR(shown_.back().at, 2.0 + kFrameSeconds, kFrameSeconds * 1.5);
  EXPECT_EQ(logo->getOpacity(), 0);
  EXPECT_EQ(shell_.logins, 1) << "the loading scene opened the login";
}

TEST_F(AppTest, BattleSettingsGetTheirFirstRunDefaultsOnce) {
  LaunchScene::initSettingInfo();
  engine::SettingsStore& settings = engine::SettingsStore::getInstance();
  EXPECT_EQ(settings.getStringForKey("BattleGameSettingUI_battleSetting1"), "1");
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(settings.getStringForKey(LaunchScene::battleSettingKey(i)), "0") << i;
  // Nothing pending means that initSettingInfo has flushed the defaults itself.
  EXPECT_FALSE(settings.hasPendingChanges());

  // Both values are the opposite of their defaults, so a second initialisation that wrote the
  // defaults again would show. The flush has to come before the store is destroyed, and the old
  // reference must not be used after that.
  settings.setStringForKey(LaunchScene::battleSettingKey(1), "0");
  settings.setStringForKey(LaunchScene::battleSettingKey(3), "1");
  settings.flush();
  engine::SettingsStore::destroyInstance();  // the next run of the process
  LaunchScene::initSettingInfo();
  engine::SettingsStore& next = engine::SettingsStore::getInstance();
  EXPECT_EQ(next.getStringForKey(LaunchScene::battleSettingKey(1)), "0");
  EXPECT_EQ(next.getStringForKey(LaunchScene::battleSettingKey(3)), "1");
}

TEST_F(AppTest, TheHallLoginReplyLeadsFromTheLoadingSceneToTheHall) {
  GameController::instance(false)->switchScene(GameController::SceneType_Loading, 0);
  frame();
  ASSERT_EQ(sceneName(director().getRunningScene()), "LoadingScene");
  // The rows run in order on one loading scene. The accepted reply comes last because it leaves
  // that scene, while the two before it must not.
  const struct {
    std::vector<int32_t> reply;
    const char* scene;
  } rows[] = {
      {{20101, 2}, "LoadingScene"},  // refused: the loading scene stays
      {{20101}, "LoadingScene"},     // too short to read
      {{20101, 1}, "HallScene"},
  };
  for (const auto& row : rows) {
    // The rows are const, so each reply is copied into a writable buffer. The length counts bytes:
    // {20101, 2} is 8 and {20101} is 4.
    std::vector<int32_t> payload = row.reply;
    g_SocketHall.responseDistribute(payload.data(), static_cast<unsigned>(payload.size() * sizeof(int32_t)));
    frame();
    EXPECT_EQ(sceneName(director().getRunningScene()), row.scene) << row.reply.size();
  }
}

}  // namespace
