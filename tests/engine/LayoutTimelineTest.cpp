// Timelines of layouts on the virtual clock: autoplay, keyframed properties,
// callback keys at their times, completion with the timeline's name, playing
// by name and chaining from the completion callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "LayoutTestClasses.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutDocumentCache.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutTimeline.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::LayoutTimeline;
using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using layouttest::LayoutTestScreen;

namespace {

// Gives each test a fresh loader library and a search path that leads to the layout fixtures.
class LayoutTimelineTest : public EngineTest {
 protected:
  void SetUp() override {
    // Search paths belong to a shared FileUtils instance, so the old list is saved here and put
    // back in TearDown; otherwise later tests would look up their files in the fixture folder.
    savedSearchPaths_ = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setSearchPaths({testsupport::sourceDir() + "/tests/fixtures/layout/"});
    library_ = engine::LayoutLoaderLibrary::create();
    layouttest::registerTestLoaders(*library_);
  }

  void TearDown() override {
    // The document cache is shared as well. Purging it keeps documents read from the fixture
    // folder from being served to a later test.
    engine::LayoutDocumentCache::getInstance().purge();
    engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
    EngineTest::TearDown();
  }

  // Reads the timeline fixture and puts it on a running scene.
  LayoutTestScreen* readOnStage() {
    engine::Scene* scene = runScene();
    engine::LayoutReader reader(library_.get());
    // The size is what percent positions resolve against: a key at (50 %, 100 %) means (500, 600)
    // here.
    Node* root = reader.read("ccbi/panel/LayoutTestTimeline.ccbi", nullptr, Size(1000.0f, 600.0f));
    if (!root) return nullptr;
    scene->addChild(root);
    // Gives null when the root is of another class, just as a failed read does, so callers assert
    // on the result before using it.
    return dynamic_cast<LayoutTestScreen*>(root);
  }

  // The timeline is found as the root's user object. The result is null if that object is absent
  // or of another type; root itself must not be null.
  static LayoutTimeline* timelineOf(Node* root) { return dynamic_cast<LayoutTimeline*>(root->getUserObject()); }

  static std::vector<std::string> selectors(const LayoutTestScreen& screen) {
    std::vector<std::string> names;
    for (const auto& call : screen.callFuncCalls) names.push_back(call.selector);
    return names;
  }

  RefPtr<engine::LayoutLoaderLibrary> library_;

 private:
  std::vector<std::string> savedSearchPaths_;
};

TEST_F(LayoutTimelineTest, TheAutoplayTimelineRunsItsKeysCallbacksAndCompletionOnTheVirtualClock) {
  LayoutTestScreen* screen = readOnStage();
  ASSERT_NE(screen, nullptr);
  LayoutTimeline* timeline = timelineOf(screen);
  ASSERT_NE(timeline, nullptr);
  EXPECT_EQ(timeline->getAutoplaySequenceName(), "Default Timeline");
  EXPECT_FLOAT_EQ(timeline->getAutoplayDuration(), 1.0f);
  EXPECT_FLOAT_EQ(timeline->getSequenceDuration("pulse"), 0.5f);
  EXPECT_EQ(timeline->getRunningSequenceName(), "Default Timeline");
  std::vector<std::string> completed;
  // Setting the callback after the read loses nothing, because time moves only when the test steps
  // the director. The lambda refers to the local vector, so no step may run after that vector is
  // gone.
  timeline->setCompletionCallback([&](const std::string& name) { completed.push_back(name); });

  engine::Sprite* icon = screen->m_icon;
  ASSERT_NE(icon, nullptr);
  // The state at time 0 shows as soon as the read returns.
  EXPECT_EQ(icon->getPosition(), Vec2(0, 0));
  EXPECT_EQ(icon->getOpacity(), 0);
  EXPECT_FALSE(icon->isVisible());

  // Steps of 0.25 are exact in binary, so four of them add up to exactly 1.0 and the keys are met
  // without rounding drift.
  director().step(0.25f);
  EXPECT_EQ(selectors(*screen), std::vector<std::string>({"onQuarter"}));
  // The callback receives the root of the layout, not the animated icon.
  EXPECT_EQ(screen->callFuncCalls.front().node, screen);
  // (50 %, 100 %) of the root's 1000 x 600, a quarter of the way.
  EXPECT_NEAR(icon->getPositionX(), 125.0f, 1e-3);
  EXPECT_NEAR(icon->getPositionY(), 150.0f, 1e-3);
  // Half way to the key at 0.5 s, which holds 90 degrees.
  EXPECT_NEAR(icon->getRotation(), 45.0f, 1e-3);
  // A quarter of 255 is 63.75, which rounds to 64.
  EXPECT_EQ(icon->getOpacity(), 64);
  // A quarter of the final (200, 100, 50) is (50, 25, 12.5), and the last channel rounds up to 13.
  EXPECT_EQ(icon->getColor(), engine::Color3B(50, 25, 13));
  EXPECT_FALSE(icon->isVisible());
  const engine::SpriteFrame* star1 = engine::SpriteFrameCache::getInstance().getSpriteFrameByName("layoutTest_star1.png");
  const engine::SpriteFrame* star2 = engine::SpriteFrameCache::getInstance().getSpriteFrameByName("layoutTest_star2.png");
  EXPECT_EQ(icon->getSpriteFrame(), star1);

  director().step(0.25f);
  // The key at 0.5 s holds ("instant") until the next one; the unresolved
  // callback key does nothing.
  EXPECT_NEAR(icon->getRotation(), 90.0f, 1e-3);
  // Visibility and sprite frame switch at a key instead of blending: unchanged at 0.25 s, changed
  // by the very step that reaches 0.5 s.
  EXPECT_TRUE(icon->isVisible());
  EXPECT_EQ(icon->getSpriteFrame(), star2);
  director().step(0.25f);
  // Blending towards the final 180 would show 135 at 0.75 s, so 90 proves that the key holds.
  EXPECT_NEAR(icon->getRotation(), 90.0f, 1e-3);
  EXPECT_EQ(selectors(*screen), std::vector<std::string>({"onQuarter", "onThreeQuarters"}));
  EXPECT_TRUE(completed.empty());

  director().step(0.25f);
  // Completion arrives in the same step that reaches the end, and the final key values below are
  // already applied after it.
  EXPECT_EQ(completed, std::vector<std::string>({"Default Timeline"}));
  EXPECT_NEAR(icon->getPositionX(), 500.0f, 1e-3);
  EXPECT_NEAR(icon->getPositionY(), 600.0f, 1e-3);
  EXPECT_NEAR(icon->getRotation(), 180.0f, 1e-3);
  EXPECT_EQ(icon->getOpacity(), 255);
  EXPECT_EQ(icon->getColor(), engine::Color3B(200, 100, 50));
  EXPECT_FALSE(timeline->isPlaying());

  // Nothing more happens once it has completed.
  director().step(1.0f);
  // A timeline that looped would have completed a second time during this extra second and called
  // both selectors again.
  EXPECT_EQ(completed.size(), 1u);
  EXPECT_EQ(screen->callFuncCalls.size(), 2u);
}

TEST_F(LayoutTimelineTest, TheCompletionCallbackCanChainTheNextTimelineByName) {
  LayoutTestScreen* screen = readOnStage();
  ASSERT_NE(screen, nullptr);
  LayoutTimeline* timeline = timelineOf(screen);
  std::vector<std::string> completed;
  timeline->setCompletionCallback([&](const std::string& name) {
    completed.push_back(name);
    // The callback also runs when "pulse" ends. Without this check it would start "pulse" again
    // each time and never finish.
    if (name == "Default Timeline") {
      // play is called from inside the completion callback, so the timeline must not reset its
      // running state after the callback returns.
      EXPECT_TRUE(timeline->play("pulse"));
    }
  });
  stepFrames(4, 0.25f);
  ASSERT_EQ(completed, std::vector<std::string>({"Default Timeline"}));
  EXPECT_EQ(timeline->getRunningSequenceName(), "pulse");

  engine::Sprite* icon = screen->m_icon;
  director().step(0.125f);
  // Half way to the key at 0.25 s with ease-in-out: exactly half of the change.
  EXPECT_NEAR(icon->getScaleX(), 1.5f, 1e-4);
  // Scale goes from 1 to 2 in x and from 1 to 3 in y, so half of the change gives 1.5 and 2.0.
  EXPECT_NEAR(icon->getScaleY(), 2.0f, 1e-4);
  director().step(0.125f);
  EXPECT_NEAR(icon->getScaleX(), 2.0f, 1e-4);
  EXPECT_NEAR(icon->getScaleY(), 3.0f, 1e-4);
  // Brings "pulse" to its full 0.5 s, where the scale is back at 1 and its own completion is
  // reported.
  director().step(0.25f);
  EXPECT_NEAR(icon->getScaleX(), 1.0f, 1e-4);
  EXPECT_EQ(completed, std::vector<std::string>({"Default Timeline", "pulse"}));
  EXPECT_EQ(selectors(*screen), std::vector<std::string>({"onQuarter", "onThreeQuarters", "onPulseEnd"}));
}

TEST_F(LayoutTimelineTest, PlayingAnotherTimelineStopsTheCurrentOneWithoutCompletingIt) {
  LayoutTestScreen* screen = readOnStage();
  ASSERT_NE(screen, nullptr);
  LayoutTimeline* timeline = timelineOf(screen);
  std::vector<std::string> completed;
  timeline->setCompletionCallback([&](const std::string& name) { completed.push_back(name); });
  director().step(0.25f);
  ASSERT_TRUE(timeline->play("pulse"));
  // One second is longer than the 0.5 s of "pulse" and than the 0.75 s the default timeline had
  // left, so that one would have completed too if it were still running.
  stepFrames(4, 0.25f);
  EXPECT_EQ(completed, std::vector<std::string>({"pulse"}));
  // The default timeline's later keys never ran.
  EXPECT_EQ(selectors(*screen), std::vector<std::string>({"onQuarter", "onPulseEnd"}));

  // Has to exist before the failing play call in order to catch its message.
  testsupport::LogCapture log;
  EXPECT_FALSE(timeline->play("no such timeline"));
  EXPECT_TRUE(log.contains("no timeline named \"no such timeline\""));
  // An unknown name yields 0 and not an error, so a duration of 0 does not prove that the timeline
  // exists.
  EXPECT_FLOAT_EQ(timeline->getSequenceDuration("no such timeline"), 0.0f);
}

TEST_F(LayoutTimelineTest, ATimelineWaitsWhileItsRootIsOffStage) {
  LayoutTestScreen* screen = readOnStage();
  ASSERT_NE(screen, nullptr);
  // Leaving the scene drops the parent's reference; this one keeps the screen alive until it is
  // added again.
  RefPtr<Node> keep(screen);
  director().step(0.25f);
  const Vec2 before = screen->m_icon->getPosition();
  // Fetched before the removal, because a detached node has no parent to ask.
  engine::Node* scene = screen->getParent();
  // Without cleanup the timeline is only suspended. The next test passes true, which ends it.
  screen->removeFromParentAndCleanup(false);
  stepFrames(4, 0.25f);
  EXPECT_EQ(screen->m_icon->getPosition(), before);
  scene->addChild(screen);
  director().step(0.25f);
  // A quarter before the removal and a quarter after it make half of 500, which is 250. Had the
  // second off stage counted, the icon would already be at 500.
  EXPECT_NEAR(screen->m_icon->getPositionX(), 250.0f, 1e-3);
}

TEST_F(LayoutTimelineTest, CleaningUpTheRootEndsTheTimelineWithoutCompletingIt) {
  LayoutTestScreen* screen = readOnStage();
  ASSERT_NE(screen, nullptr);
  // The screen, and the timeline reached through it, are still used after the removal, so a
  // reference is held here.
  RefPtr<Node> keep(screen);
  LayoutTimeline* timeline = timelineOf(screen);
  int completions = 0;
  timeline->setCompletionCallback([&](const std::string&) { ++completions; });
  director().step(0.25f);
  screen->removeFromParentAndCleanup(true);
  EXPECT_FALSE(timeline->isPlaying());
  // Enough time for the remaining 0.75 s to run out, so a timeline that was merely paused or still
  // running would be noticed.
  stepFrames(4, 0.25f);
  EXPECT_EQ(completions, 0);
  // It plays again from the start when asked.
  EXPECT_TRUE(timeline->play("pulse"));
  EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(LayoutTimelineTest, ClearingTheCompletionCallbackSilencesTheEnd) {
  LayoutTestScreen* screen = readOnStage();
  ASSERT_NE(screen, nullptr);
  LayoutTimeline* timeline = timelineOf(screen);
  int calls = 0;
  timeline->setCompletionCallback([&](const std::string&) { ++calls; });
  timeline->clearCompletionCallback();
  // Five frames make 1.25 s, past the end at 1.0 s, so the timeline has really finished and the
  // zero calls are not just a matter of stopping early.
  stepFrames(5, 0.25f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(timeline->isPlaying());
}

}  // namespace
