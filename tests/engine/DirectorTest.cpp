/*
 * Pins down what happens in one director step, and in what order: timers, work posted to the main
 * thread, the scene switch, drawing, and last the autorelease pool. Scenes write their enter, exit
 * and draw calls into a shared journal, and the tests compare that journal with an expected list.
 * Small probe objects report their own destruction, which makes reference lifetimes visible.
 * Further tests cover window sizes under the resolution policies and the director's defaults after
 * a reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/base/View.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Director;

// Points at the running fixture's list. It has to be set whenever a journal scene enters, exits or
// draws, since the hooks use it without a check.
std::vector<std::string>* journal = nullptr;

// A scene that writes its stage hooks and draws into the journal.
class JournalScene : public engine::Scene {
 public:
  static JournalScene* create(const std::string& label) {
    JournalScene* scene = engine::createAutoreleased<JournalScene>();
    if (scene) scene->label = label;
    return scene;
  }
  void onEnter() override {
    engine::Scene::onEnter();
    journal->push_back(label + " enter");
  }
  // The exit is written before the base class runs, the mirror image of onEnter, so the two lines
  // enclose the time in which the base scene is active.
  void onExit() override {
    journal->push_back(label + " exit");
    engine::Scene::onExit();
  }
  void draw(engine::Renderer*) override { journal->push_back(label + " draw"); }
  std::string label;
};

// Reports its own destruction through a flag that it does not own, so the flag must outlive the
// object. The destructor is protected, which leaves release as the way to free it.
class Probe : public engine::Object {
 public:
  explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
  static Probe* create(bool* destroyed) {
    Probe* probe = new Probe(destroyed);
    // The reference from creation is handed to the pool. Unless someone retains the object, the
    // next drain destroys it.
    probe->autorelease();
    return probe;
  }

 protected:
  ~Probe() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

class DirectorFrame : public EngineTest {
 protected:
  void SetUp() override { journal = &lines; }
  void TearDown() override {
    // The shared teardown comes first because a scene that exits during it still writes to the
    // journal.
    EngineTest::TearDown();
    journal = nullptr;
  }
  std::vector<std::string> lines;
};

TEST_F(DirectorFrame, NoSceneRunsBeforeTheFirstStep) {
  director().runWithScene(JournalScene::create("first"));
  // Asking for a scene only queues it; the switch is made inside the next step.
  EXPECT_EQ(director().getRunningScene(), nullptr);
  director().step(0.02f);
  ASSERT_NE(director().getRunningScene(), nullptr);
  EXPECT_EQ(lines, (std::vector<std::string>{"first enter", "first draw"}));
}

TEST_F(DirectorFrame, ReplacementHappensLaterInTheSameFrameBeforeDrawing) {
  director().runWithScene(JournalScene::create("old"));
  director().step(0.02f);
  engine::Scene* old = director().getRunningScene();
  lines.clear();

  engine::Scene* seenByLaterTimer = nullptr;
  // Serves only as the timers' target and is kept alive by the reference. It is never run as a
  // scene, so it adds no lines to the journal.
  engine::RefPtr<engine::Object> holder(JournalScene::create("holder"));
  scheduler().schedule(
      [&](float) {
        director().replaceScene(JournalScene::create("new"));
        lines.push_back("replace asked");
      },
      holder.get(), 0.0f, 0, 0.0f, false, "switch");
  // Registered after the timer that asks for the switch, so that it looks at the running scene
  // once the request has been made but before the scheduler has finished.
  scheduler().schedule([&](float) { seenByLaterTimer = director().getRunningScene(); }, holder.get(), 0.0f, 0, 0.0f,
                       false, "later");
  director().step(0.02f);
  EXPECT_EQ(seenByLaterTimer, old) << "the old scene runs until the scheduler is done";
  EXPECT_EQ(lines, (std::vector<std::string>{"replace asked", "old exit", "new enter", "new draw"}));
  EXPECT_NE(director().getRunningScene(), old);
}

TEST_F(DirectorFrame, StepOrderIsSchedulerQueueSceneDrawPool) {
  director().runWithScene(JournalScene::create("a"));
  director().step(0.0f);
  lines.clear();
  engine::RefPtr<engine::Object> holder(JournalScene::create("holder"));
  bool freed = false;
  scheduler().schedule(
      [&](float) {
        lines.push_back("timer");
        // Posted from a timer, this still runs in the same step because the queue comes after the
        // scheduler. The scene change it asks for then takes effect before drawing.
        director().getMainThreadQueue()->post([&] {
          lines.push_back("queued");
          director().replaceScene(JournalScene::create("b"));
        });
        // Left in the pool without a retain, so the flag shows whether the drain happened within
        // this step.
        Probe::create(&freed);
      },
      holder.get(), 0.0f, 0, 0.0f, false, "t");
  director().step(0.02f);
  EXPECT_EQ(lines, (std::vector<std::string>{"timer", "queued", "a exit", "b enter", "b draw"}));
  EXPECT_TRUE(freed) << "the pool drains at the end of the step";
}

TEST_F(DirectorFrame, AutoreleasedObjectLivesUntilTheEndOfTheStepUnlessRetained) {
  bool dropped = false;
  bool kept = false;
  Probe* droppedProbe = Probe::create(&dropped);
  Probe* keptProbe = Probe::create(&kept);
  // Adds a second reference. The drain takes away the pool's one, which leaves a count of 1 until
  // the explicit release.
  keptProbe->retain();
  EXPECT_TRUE(engine::AutoreleasePool::getInstance().contains(droppedProbe));
  EXPECT_FALSE(dropped);
  director().step(0.02f);
  EXPECT_TRUE(dropped);
  EXPECT_FALSE(kept);
  EXPECT_EQ(keptProbe->getReferenceCount(), 1);
  keptProbe->release();
  EXPECT_TRUE(kept);
}

TEST_F(DirectorFrame, FailedInitYieldsNullAndFreesTheObject) {
  // The argument given to createAutoreleased is passed on to init, which lets the test choose
  // failure or success.
  struct Failing : engine::Object {
    bool init(bool ok) { return ok; }
  };
  EXPECT_EQ(engine::createAutoreleased<Failing>(false), nullptr);
  // A failed object is not left behind in the pool; the successful one below accounts for the
  // single entry.
  EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 0u);
  EXPECT_NE(engine::createAutoreleased<Failing>(true), nullptr);
  EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 1u);
}

TEST_F(DirectorFrame, WorkPostedFromAnotherThreadRunsInTheNextStep) {
  int ran = 0;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) director().getMainThreadQueue()->post([&ran] { ++ran; });
  });
  // Joining first means that all 100 posts are in the queue and that the counter can be read
  // without a race.
  worker.join();
  EXPECT_EQ(ran, 0) << "nothing runs outside a step";
  director().step(0.02f);
  EXPECT_EQ(ran, 100);
}

TEST_F(DirectorFrame, WorkPostedWhileTheQueueRunsWaitsForTheNextStep) {
  int depth = 0;
  // The function posts itself again each time it runs. A queue that also took newly posted work in
  // the same pass would never finish, so the depth must grow by exactly one for each step.
  std::function<void()> again = [&] {
    ++depth;
    director().getMainThreadQueue()->post(again);
  };
  director().getMainThreadQueue()->post(again);
  director().step(0.02f);
  EXPECT_EQ(depth, 1);
  director().step(0.02f);
  EXPECT_EQ(depth, 2);
}

// One row of the policy table: the real frame size and the window size expected for a design of
// 1704 by 960.
struct PolicyCase {
  engine::ResolutionPolicy policy;
  engine::Size frame;
  engine::Size expectedWindow;
};

class DirectorView : public EngineTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(DirectorView, DesignResolutionPolicyGivesTheWindowSize) {
  const PolicyCase& c = GetParam();
  engine::View* view = engine::View::create("IronvaleGame", c.frame);
  ASSERT_NE(view, nullptr);
  view->setDesignResolutionSize(engine::Size(1704, 960), c.policy);
  director().setView(view);
  EXPECT_FLOAT_EQ(director().getWinSize().width, c.expectedWindow.width);
  EXPECT_FLOAT_EQ(director().getWinSize().height, c.expectedWindow.height);
  // A new scene takes its size from the window, so it must follow the policy's result and not the
  // design size.
  EXPECT_EQ(engine::Scene::create()->getContentSize(), director().getWinSize());
}

// The fixed side keeps its design value and the other follows the frame's shape. A 1920 by 1080
// frame at fixed height gives 1920 * 960 / 1080, about 1706.67, and a 1920 by 1440 frame at fixed
// width gives 1440 * 1704 / 1920 = 1278.
INSTANTIATE_TEST_SUITE_P(
    Policies, DirectorView,
    ::testing::Values(
        PolicyCase{engine::ResolutionPolicy::FixedHeight, {1920, 1080}, {1920.0f * 960.0f / 1080.0f, 960}},
        PolicyCase{engine::ResolutionPolicy::FixedHeight, {2400, 1080}, {2400.0f * 960.0f / 1080.0f, 960}},
        PolicyCase{engine::ResolutionPolicy::FixedWidth, {1920, 1440}, {1704, 1440.0f * 1704.0f / 1920.0f}}));

TEST_F(DirectorFrame, AnimationIntervalAndResetRestoreDefaults) {
  director().setAnimationInterval(0.02);
  EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 0.02);
  director().setAnimationInterval(0.0);  // refused
  EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 0.02);
  director().stopAnimation();
  EXPECT_FALSE(director().isAnimating());
  // The time scale, the stopped animation and the frame count are all moved off their defaults, so
  // that the reset has something to undo.
  scheduler().setTimeScale(3.0f);
  director().step(0.1f);
  EXPECT_EQ(director().getTotalFrames(), 1u);
  director().reset();
  EXPECT_TRUE(director().isAnimating());
  EXPECT_FLOAT_EQ(scheduler().getTimeScale(), 1.0f);
  EXPECT_EQ(director().getTotalFrames(), 0u);
}

}  // namespace
