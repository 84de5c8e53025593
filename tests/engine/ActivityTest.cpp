// The activity's side of the engine: the game's application made once, when
// the first surface exists and after what the Java side handed over before;
// frames only while animating; leaving and regaining the screen once each;
// touches from surface pixels (top-left origin) to window points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/base/View.h"
#include "engine/platform/Activity.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> g_calls;

class ActivityApplication : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override {
    g_calls.push_back("launched");
    engine::Director& director = *engine::Director::getInstance();
    // A design of 960 points of height, as a game sets it.
    director.setView(engine::View::create("activity", {2400, 1080}));
    director.getView()->setDesignResolutionSize({1704, 960}, engine::ResolutionPolicy::FixedHeight);
    return true;
  }
  void applicationDidEnterBackground() override {
    g_calls.push_back("background");
    engine::Director::getInstance()->stopAnimation();
  }
  void applicationWillEnterForeground() override {
    g_calls.push_back("foreground");
    engine::Director::getInstance()->startAnimation();
  }
};

engine::Application* makeApplication() {
  g_calls.push_back("made");
  return new ActivityApplication();
}

// One process: the application lives from the first surface to the end.
TEST(ActivityTest, TheFirstSurfaceMakesAndLaunchesTheApplicationOnceAndTheActivityDrivesIt) {
  testsupport::TempDir folder;
  engine::Activity::setPaths("", folder.path() + "/files");
  EXPECT_EQ(engine::FileUtils::getInstance().getWritablePath(), folder.path() + "/files/");
  EXPECT_TRUE(engine::FileUtils::getInstance().isDirectoryExist(folder.path() + "/files"));

  engine::Director& director = *engine::Director::getInstance();
  director.getMainThreadQueue()->post([] { g_calls.push_back("handed over"); });
  engine::Activity::stepFrame(0.02f);  // no application yet: no frame
  EXPECT_EQ(director.getTotalFrames(), 0u);
  EXPECT_FALSE(engine::Activity::surfaceCreated(0, 1080, &makeApplication));
  EXPECT_TRUE(engine::Activity::surfaceCreated(2400, 1080, &makeApplication));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"handed over", "made", "launched"}));
  // The surface made again: the same application, the view's new frame.
  EXPECT_TRUE(engine::Activity::surfaceCreated(1200, 540, &makeApplication));
  EXPECT_EQ(engine::Activity::applicationsMade(), 1);
  EXPECT_EQ(director.getView()->getFrameSize(), engine::Size(1200, 540));

  engine::Activity::stepFrame(0.02f);
  EXPECT_EQ(director.getTotalFrames(), 1u);
  engine::Activity::pause();
  engine::Activity::pause();
  engine::Activity::stepFrame(0.02f);  // in the background nothing is drawn
  engine::Activity::resume();
  engine::Activity::resume();
  engine::Activity::stepFrame(0.02f);
  EXPECT_EQ(director.getTotalFrames(), 2u);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"handed over", "made", "launched", "background", "foreground"}));

  // Touches: 1200 x 540 pixels show 960 points of height, so a pixel is 1.778 points.
  std::vector<engine::Vec2> seen;
  engine::RefPtr<engine::TouchListener> listener(engine::TouchListener::create());
  listener->onTouchBegan = [&seen](engine::Touch* touch, engine::TouchEvent*) {
    seen.push_back(touch->getLocation());
    return true;
  };
  listener->onTouchMoved = [&seen](engine::Touch* touch, engine::TouchEvent*) { seen.push_back(touch->getLocation()); };
  listener->onTouchEnded = [&seen](engine::Touch* touch, engine::TouchEvent*) { seen.push_back(touch->getLocation()); };
  engine::TouchDispatcher::getInstance().addListenerWithFixedPriority(listener.get(), -1);
  engine::Activity::touchBegan(3, 0.0f, 540.0f);   // bottom-left corner
  engine::Activity::touchMoved(3, 600.0f, 270.0f); // the middle
  engine::Activity::touchEnded(3, 1200.0f, 0.0f);  // top-right corner
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[0].x, 0.0f, 1e-3f);
  EXPECT_NEAR(seen[0].y, 0.0f, 1e-3f);
  EXPECT_NEAR(seen[1].x, 1066.667f, 1e-2f);
  EXPECT_NEAR(seen[1].y, 480.0f, 1e-2f);
  EXPECT_NEAR(seen[2].x, 2133.333f, 1e-2f);
  EXPECT_NEAR(seen[2].y, 960.0f, 1e-2f);
  engine::Activity::touchBegan(4, 10.0f, 10.0f);
  engine::Activity::touchCancelled(4);
  EXPECT_EQ(engine::TouchDispatcher::getInstance().activeTouchCount(), 0u);
  engine::TouchDispatcher::getInstance().removeAllListeners();
  director.drainAutoreleasePool();
}

}  // namespace
