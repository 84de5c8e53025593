// The application delegate: the view and design resolution by screen shape,
// the launch order, and a trip to the background and back.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "engine/base/View.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"

namespace {

using namespace apptest;

// Starts the real application delegate against a test shell and reads the results back from the
// director, the settings store and the recording audio engine. The parameterised part launches
// once per screen shape and checks which side of the 1704 x 960 design is kept. The other tests
// follow the launch steps up to the first scene, and the pause and resume around a stay in the
// background.
struct PolicyCase {
  const char* name;
  engine::Size screen;
  engine::ResolutionPolicy policy;
  engine::Size window;
};

// GoogleTest finds this by argument type and prints the case's name on a failure; otherwise it
// would dump the struct's bytes.
void PrintTo(const PolicyCase& row, std::ostream* out) { *out << row.name; }

class LaunchPolicyTest : public AppTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(LaunchPolicyTest, TheScreenShapeChoosesTheDesignPolicy) {
  const PolicyCase& row = GetParam();
  // Has to come before run(), which picks the policy from the surface size.
  engine::Device::setSurfaceSize(row.screen);
  AppDelegate app;
  ASSERT_TRUE(app.run());

  const engine::View* view = director().getView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getName(), "IronvaleGame");
  EXPECT_EQ(view->getResolutionPolicy(), row.policy);
  EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(1704, 960));
  // The expected sizes in the table are rounded, such as 2133.33, so the comparison allows 0.05.
  EXPECT_NEAR(director().getWinSize().width, row.window.width, 0.05f);
  EXPECT_NEAR(director().getWinSize().height, row.window.height, 0.05f);
  EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 0.02);
  // The screen as the surface gave it, before the design resolution.
  EXPECT_FLOAT_EQ(ClientInfo::instance(false)->getScreenWidth(), row.screen.width);
  EXPECT_FLOAT_EQ(ClientInfo::instance(false)->getScreenHeight(), row.screen.height);
  EXPECT_EQ(engine::Application::getGLContextAttrs().depthBits, 24);
}

// Ratios of 2 and above keep the height: 960 * 2400 / 1080 = 2133.33 wide. Ratios up to 1.78 keep
// the width: 1704 * 1536 / 2048 = 1278 high. The case names become part of the test names, so they
// may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, LaunchPolicyTest,
    ::testing::Values(
        PolicyCase{"wide_2400x1080", {2400, 1080}, engine::ResolutionPolicy::FixedHeight, {2133.33f, 960}},
        PolicyCase{"hd_1920x1080", {1920, 1080}, engine::ResolutionPolicy::FixedWidth, {1704, 958.5f}},
        PolicyCase{"ratio_2", {2160, 1080}, engine::ResolutionPolicy::FixedHeight, {1920, 960}},
        PolicyCase{"ratio_exactly_1_78", {1780, 1000}, engine::ResolutionPolicy::FixedWidth, {1704, 957.3f}},
        PolicyCase{"tablet_4_3", {2048, 1536}, engine::ResolutionPolicy::FixedWidth, {1704, 1278}}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.name); });

TEST_F(AppTest, TheLaunchReportsStepOneThenShowsTheFirstScene) {
  AppDelegate app;
  app.run();
  // Step 1 from the launch, then 2 and 3 from the launch scene it made.
  EXPECT_EQ(shell_.steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(GameController::instance(false)->getSceneType(), GameController::SceneType_Launch);
  ASSERT_FALSE(files().getSearchPaths().empty());
  EXPECT_EQ(files().getSearchPaths().back(), "img_zh/");
  // The controller already reports the launch scene type, but the director's running scene is read
  // after a frame has been stepped.
  frame();
  EXPECT_EQ(sceneName(director().getRunningScene()), "LaunchScene");
}

TEST_F(AppTest, BackgroundAndForegroundAnnounceOnceEachAndKeepTheTimeLeft) {
  AppDelegate app;
  app.run();
  frame();
  // Music has to be playing first, or the pause and the resume would have nothing to act on.
  audio_.playBackgroundMusic("hall.mp3", true);
  int background = 0, foreground = 0;
  auto* events = director().getEventDispatcher();
  events->addCustomEventListener(AppDelegate::kEnterBackgroundEvent, [&](engine::CustomEvent*) { ++background; });
  events->addCustomEventListener(AppDelegate::kEnterForegroundEvent, [&](engine::CustomEvent*) { ++foreground; });

  app.applicationDidEnterBackground();
  EXPECT_EQ(background, 1);
  EXPECT_EQ(foreground, 0);
  EXPECT_FALSE(director().isAnimating());
  EXPECT_TRUE(audio_.musicPaused());
  EXPECT_FALSE(engine::SettingsStore::getInstance().hasPendingChanges()) << "flushed";
  // The whole seconds of the moment it left, as the next process reads them.
  engine::SettingsStore::destroyInstance();
  // The store was destroyed just before, so this value comes from what was saved and not from
  // memory.
  EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey(AppDelegate::kBackgroundTimeKey), 1767225600);

  clock_.advanceMilliseconds(30000);
  app.applicationWillEnterForeground();
  // The counts are checked again after the return: coming back must not announce the background a
  // second time.
  EXPECT_EQ(background, 1);
  EXPECT_EQ(foreground, 1);
  EXPECT_TRUE(director().isAnimating());
  EXPECT_FALSE(audio_.musicPaused());
  EXPECT_EQ(audio_.recordsOf(engine::RecordingAudioEngine::Call::PauseMusic).size(), 1u);
  EXPECT_EQ(audio_.recordsOf(engine::RecordingAudioEngine::Call::ResumeMusic).size(), 1u);
}

}  // namespace
