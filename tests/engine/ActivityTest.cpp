// The activity's side of the engine: the game's application made once, when
// the first surface exists and after what the Java side handed over before;
// frames only while animating; leaving and regaining the screen once each;
// touches from surface pixels (top-left origin) to window points.
#include <gtest/gtest.h>

#include <string>
#include <thread>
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

// What a listener of every touch sees: "<phase><id>" per callback, '!' in
// place of the phase for one off `frameThread`.
struct TouchRecord {
  explicit TouchRecord(std::thread::id frameThread) : listener(engine::TouchListener::create()) {
    const auto note = [this, frameThread](char phase, const engine::Touch* touch) {
      seen += std::this_thread::get_id() == frameThread ? phase : '!';
      seen += static_cast<char>('0' + touch->getId());
    };
    listener->onTouchBegan = [note](engine::Touch* touch, engine::TouchEvent*) {
      note('b', touch);
      return true;
    };
    listener->onTouchMoved = [note](engine::Touch* touch, engine::TouchEvent*) { note('m', touch); };
    listener->onTouchEnded = [note](engine::Touch* touch, engine::TouchEvent*) { note('e', touch); };
    listener->onTouchCancelled = [note](engine::Touch* touch, engine::TouchEvent*) { note('c', touch); };
    engine::TouchDispatcher::getInstance().addListenerWithFixedPriority(listener.get(), -1);
  }
  void stop() { engine::TouchDispatcher::getInstance().removeAllListeners(); }

  std::string seen;
  engine::RefPtr<engine::TouchListener> listener;
};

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
  EXPECT_TRUE(seen.empty());  // touches reach the game in the next frame
  engine::Activity::stepFrame(0.02f);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[0].x, 0.0f, 1e-3f);
  EXPECT_NEAR(seen[0].y, 0.0f, 1e-3f);
  EXPECT_NEAR(seen[1].x, 1066.667f, 1e-2f);
  EXPECT_NEAR(seen[1].y, 480.0f, 1e-2f);
  EXPECT_NEAR(seen[2].x, 2133.333f, 1e-2f);
  EXPECT_NEAR(seen[2].y, 960.0f, 1e-2f);
  engine::Activity::touchBegan(4, 10.0f, 10.0f);
  engine::Activity::touchCancelled(4);
  engine::Activity::stepFrame(0.02f);
  EXPECT_EQ(engine::TouchDispatcher::getInstance().activeTouchCount(), 0u);
  engine::TouchDispatcher::getInstance().removeAllListeners();
  director.drainAutoreleasePool();
}

// The Java layer calls from its own threads. Touches reach the listeners on
// the frame thread, in their order, in the next frame. A pause or resume never
// waits for a frame: asked while a frame runs it reaches the game as that
// frame ends, asked while none runs (a paused director steps none) at once,
// and a pause and resume asked within one frame reach it as both. Leaving the
// screen, or a surface made again, cancels the touches held.
TEST(ActivityTest, TouchesAndPausesFromOtherThreadsReachTheGameOnTheFrameThread) {
  testsupport::TempDir folder;
  engine::Activity::setPaths("", folder.path() + "/files");
  ASSERT_TRUE(engine::Activity::surfaceCreated(2400, 1080, &makeApplication));
  engine::Director& director = *engine::Director::getInstance();
  const std::thread::id frameThread = std::this_thread::get_id();

  TouchRecord record(frameThread);
  std::string& seen = record.seen;

  // Three fingers, 100 rounds: each round begins all three, moves and ends them.
  std::string sent;
  std::thread java([&sent] {
    for (int round = 0; round < 100; ++round) {
      for (int id = 0; id < 3; ++id) engine::Activity::touchBegan(id, 10.0f * id, 20.0f);
      for (int id = 2; id >= 0; --id) engine::Activity::touchMoved(id, 10.0f * id, 30.0f);
      engine::Activity::touchEnded(1, 10.0f, 30.0f);
      engine::Activity::touchCancelled(0);
      engine::Activity::touchEnded(2, 20.0f, 30.0f);
      sent += "b0b1b2m2m1m0e1c0e2";
    }
  });
  java.join();
  EXPECT_EQ(seen, "");
  engine::Activity::stepFrame(0.02f);
  EXPECT_EQ(seen, sent);

  // A finger held as another thread asks a pause during a frame.
  engine::Activity::touchBegan(5, 0.0f, 0.0f);
  std::vector<std::string> callsInFrame;
  director.getMainThreadQueue()->post([&callsInFrame] {
    std::thread([] { engine::Activity::pause(); }).join();
    callsInFrame = g_calls;
  });
  const std::vector<std::string> callsBefore = g_calls;
  seen.clear();
  engine::Activity::stepFrame(0.02f);
  EXPECT_EQ(callsInFrame, callsBefore);
  ASSERT_EQ(g_calls.size(), callsBefore.size() + 1);
  EXPECT_EQ(g_calls.back(), "background");
  EXPECT_EQ(seen, "b5c5");
  EXPECT_EQ(engine::TouchDispatcher::getInstance().activeTouchCount(), 0u);

  // Paused: no frame runs, and a resume from another thread reaches the game at once.
  const uint64_t frames = director.getTotalFrames();
  engine::Activity::stepFrame(0.02f);
  EXPECT_EQ(director.getTotalFrames(), frames);
  std::thread([] { engine::Activity::resume(); }).join();
  EXPECT_EQ(g_calls.back(), "foreground");
  engine::Activity::stepFrame(0.02f);
  EXPECT_EQ(director.getTotalFrames(), frames + 1);

  // Away and back within one frame.
  director.getMainThreadQueue()->post([] {
    std::thread([] {
      engine::Activity::pause();
      engine::Activity::resume();
    }).join();
  });
  const size_t before = g_calls.size();
  engine::Activity::stepFrame(0.02f);
  EXPECT_EQ(std::vector<std::string>(g_calls.begin() + static_cast<long>(before), g_calls.end()),
            (std::vector<std::string>{"background", "foreground"}));
  EXPECT_TRUE(director.isAnimating());

  // A surface made again: the finger held on the one that went is cancelled.
  engine::Activity::touchBegan(6, 0.0f, 0.0f);
  engine::Activity::stepFrame(0.02f);
  seen.clear();
  ASSERT_TRUE(engine::Activity::surfaceCreated(2400, 1080, &makeApplication));
  EXPECT_EQ(seen, "c6");
  EXPECT_EQ(engine::TouchDispatcher::getInstance().activeTouchCount(), 0u);

  record.stop();
  director.drainAutoreleasePool();
}

// A cancel stands where it happened among the touches: a finger that came
// down before the activity left the screen, or before its surface was made
// again, and whose touch had not reached the game yet, is cancelled as it
// arrives; one that came down after it stays down.
TEST(ActivityTest, LeavingTheScreenOrANewSurfaceCancelsInOrderWithTheTouchesOnTheirWay) {
  testsupport::TempDir folder;
  engine::Activity::setPaths("", folder.path() + "/files");
  ASSERT_TRUE(engine::Activity::surfaceCreated(2400, 1080, &makeApplication));
  engine::Director& director = *engine::Director::getInstance();
  engine::Activity::stepFrame(0.02f);
  TouchRecord record(std::this_thread::get_id());
  const engine::TouchDispatcher& touches = engine::TouchDispatcher::getInstance();

  engine::Activity::touchBegan(7, 0.0f, 0.0f);
  engine::Activity::pause();
  engine::Activity::resume();
  engine::Activity::touchBegan(8, 0.0f, 0.0f);
  engine::Activity::stepFrame(0.02f);
  EXPECT_EQ(record.seen, "b7c7b8");
  EXPECT_EQ(touches.activeTouchCount(), 1u);
  engine::Activity::touchEnded(8, 0.0f, 0.0f);
  engine::Activity::stepFrame(0.02f);
  EXPECT_EQ(touches.activeTouchCount(), 0u);

  record.seen.clear();
  engine::Activity::touchBegan(1, 0.0f, 0.0f);
  engine::Activity::touchMoved(1, 5.0f, 0.0f);
  ASSERT_TRUE(engine::Activity::surfaceCreated(1200, 540, &makeApplication));
  engine::Activity::touchBegan(2, 0.0f, 0.0f);
  engine::Activity::stepFrame(0.02f);
  EXPECT_EQ(record.seen, "b1m1c1b2");
  EXPECT_EQ(touches.activeTouchCount(), 1u);
  engine::Activity::touchCancelled(2);
  engine::Activity::stepFrame(0.02f);
  EXPECT_EQ(record.seen, "b1m1c1b2c2");
  EXPECT_EQ(touches.activeTouchCount(), 0u);

  record.stop();
  director.drainAutoreleasePool();
}

}  // namespace
