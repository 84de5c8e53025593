/*
 * Checks when the scheduler calls timers and per-frame updates, and with which dt. Time is
 * virtual: it moves only when a test steps the director, so call times can be worked out exactly
 * from frame length and interval. A table of cases covers intervals, repeats and delays, and
 * single tests cover priorities, pausing, time scale and changes made from inside a callback.
 * Target stands in for a plain object with manual references, while Ticker shows how a node's
 * timers follow its place on the stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/base/Object.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

using engine::Scheduler;

namespace {

// A plain engine object (not a node) used as a timer target.
class Target : public engine::Object {
 public:
  // The target is not autoreleased, so it lives through the steps until the test calls release.
  // Tests whose timers are still active unschedule them first.
  static Target* make() { return new Target(); }  // caller releases
  void tick(float dt) {
    dts.push_back(dt);
    // Runs inside the timer's own callback, so the scheduler has to accept the removal of the
    // entry it is calling.
    if (stopAfterFirst) engine::Director::getInstance()->getScheduler()->unschedule(&Target::tick, this);
  }
  std::vector<float> dts;
  bool stopAfterFirst = false;
};

struct TimerCase {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  float interval;
  // Counts the calls after the first one, so 0 means a single call.
  unsigned repeat;
  float delay;
  float frameDt;
  int frames;
  std::vector<double> expectedCallTimes;  // seconds of stepped time
  // Pairs up by index with expectedCallTimes and needs the same length, as only the number of call
  // times is checked before both are read.
  std::vector<double> expectedDts;
};

class SchedulerTimerTable : public EngineTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(SchedulerTimerTable, CallsFallOnTheGrid) {
  const TimerCase& c = GetParam();
  Target* target = Target::make();
  std::vector<double> callTimes;
  double now = 0.0;
  std::vector<float> dts;
  scheduler().schedule(
      [&](float dt) {
        callTimes.push_back(now);
        dts.push_back(dt);
      },
      target, c.interval, c.repeat, c.delay, false, "timer");
  for (int i = 0; i < c.frames; ++i) {
    // Advanced before the step, so a callback sees the time at the end of its frame. A double
    // keeps the sum closer than a float would.
    now += c.frameDt;
    director().step(c.frameDt);
  }
  ASSERT_EQ(callTimes.size(), c.expectedCallTimes.size()) << c.name;
  for (size_t i = 0; i < callTimes.size(); ++i) {
    EXPECT_NEAR(callTimes[i], c.expectedCallTimes[i], 1e-4) << c.name << " call " << i;
    EXPECT_NEAR(dts[i], c.expectedDts[i], 1e-4) << c.name << " dt " << i;
  }
  // The callback refers to local variables of this test, and the endless cases are still scheduled
  // here, so the timer has to go before they do.
  scheduler().unscheduleAllForTarget(target);
  target->release();
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SchedulerTimerTable,
    ::testing::Values(
        // repeat n means n + 1 calls; the first one interval after scheduling.
        TimerCase{"OneRepeatMeansTwoCalls", 1.0f, 1, 0.0f, 0.25f, 16, {1.0, 2.0}, {1.0, 1.0}},
        // Fifty 0.02 s frames make a second: no drift from float frame times.
        TimerCase{"FrameStepsStayOnGrid", 1.0f, Scheduler::kRepeatForever, 0.0f, 0.02f, 175, {1.0, 2.0, 3.0},
                  {1.0, 1.0, 1.0}},
        TimerCase{"IntervalZeroRunsEveryFrame", 0.0f, 2, 0.0f, 0.1f, 6, {0.1, 0.2, 0.3}, {0.1, 0.1, 0.1}},
        TimerCase{"DelayComesFirst", 1.0f, 2, 0.5f, 0.25f, 14, {0.5, 1.5, 2.5}, {0.5, 1.0, 1.0}},
        TimerCase{"OneShot", 0.0f, 0, 3.0f, 0.5f, 12, {3.0}, {3.0}},
        // A long frame merges the missed calls into one with the real dt.
        TimerCase{"LongFramesMergeCalls", 1.0f, Scheduler::kRepeatForever, 0.0f, 2.5f, 2, {2.5, 5.0}, {2.5, 2.5}},
        // dt is the time since the previous call, not the interval.
        TimerCase{"DtIsTimeSinceLastCall", 0.1f, 2, 0.0f, 0.03f, 11, {0.12, 0.21, 0.30}, {0.12, 0.09, 0.09}}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

using SchedulerRules = EngineTest;

TEST_F(SchedulerRules, TimerMayUnscheduleItselfOnItsFirstCall) {
  Target* target = Target::make();
  target->stopAfterFirst = true;
  scheduler().schedule(&Target::tick, target, 0.5f, false);
  // These 2.5 s would have room for five calls at 0.5 s each; just the first is made.
  stepFrames(10, 0.25f);
  EXPECT_EQ(target->dts.size(), 1u);
  EXPECT_FALSE(scheduler().isScheduled(&Target::tick, target));
  target->release();
}

TEST_F(SchedulerRules, SchedulingTwiceOnlyChangesTheInterval) {
  Target* target = Target::make();
  scheduler().schedule(&Target::tick, target, 1.0f, false);
  scheduler().schedule(&Target::tick, target, 1.0f, false);
  stepFrames(4, 0.5f);  // 2 s
  EXPECT_EQ(target->dts.size(), 2u) << "a second schedule must not add a second timer";
  scheduler().schedule(&Target::tick, target, 0.5f, false);
  stepFrames(4, 0.5f);  // the planned call at 3 s stays, then every 0.5 s: 3, 3.5, 4
  // Two calls from the first 2 s plus those at 3, 3.5 and 4 s.
  EXPECT_EQ(target->dts.size(), 5u);
  scheduler().unscheduleAllForTarget(target);
  target->release();
}

TEST_F(SchedulerRules, KeyedTimersAreIndependentAndUnscheduledByKey) {
  Target* target = Target::make();
  int a = 0;
  int b = 0;
  scheduler().schedule([&](float) { ++a; }, target, 0.0f, false, "a");
  scheduler().schedule([&](float) { ++b; }, target, 0.0f, false, "b");
  stepFrames(2, 0.1f);
  scheduler().unschedule("a", target);
  stepFrames(2, 0.1f);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 4);
  EXPECT_TRUE(scheduler().isScheduled("b", target));
  scheduler().unscheduleAllForTarget(target);
  EXPECT_FALSE(scheduler().isScheduled("b", target));
  stepFrames(2, 0.1f);
  EXPECT_EQ(b, 4);
  target->release();
}

TEST_F(SchedulerRules, UpdatesRunByPriorityThenOrderAndBeforeTimers) {
  std::vector<std::string> order;
  Target* first = Target::make();
  Target* second = Target::make();
  Target* third = Target::make();
  // Scheduled before the updates, yet expected last: updates run ahead of timers. Among updates
  // the lower priority number goes first, and equal numbers keep the order of scheduling.
  scheduler().schedule([&](float) { order.push_back("timer"); }, first, 0.0f, false, "t");
  scheduler().scheduleUpdate(second, 5, false, [&](float) { order.push_back("p5"); });
  scheduler().scheduleUpdate(third, -1, false, [&](float) { order.push_back("p-1"); });
  scheduler().scheduleUpdate(first, 5, false, [&](float) { order.push_back("p5-later"); });
  director().step(0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"p-1", "p5", "p5-later", "timer"}));
  for (Target* t : {first, second, third}) {
    scheduler().unscheduleAllForTarget(t);
    t->release();
  }
}

TEST_F(SchedulerRules, EntriesAddedDuringAStepRunFromTheNextStep) {
  Target* target = Target::make();
  int inner = 0;
  scheduler().schedule(
      [&](float) {
        // Adds an entry while the scheduler is working through its entries. Interval 0 would make
        // it due at once, but it waits for the next step.
        scheduler().schedule([&](float) { ++inner; }, target, 0.0f, false, "inner");
      },
      target, 0.0f, 0, 0.0f, false, "outer");
  director().step(0.1f);
  EXPECT_EQ(inner, 0);
  director().step(0.1f);
  EXPECT_EQ(inner, 1);
  scheduler().unscheduleAllForTarget(target);
  target->release();
}

TEST_F(SchedulerRules, TimeScaleMultipliesEveryDt) {
  Target* target = Target::make();
  float updateDt = 0.0f;
  scheduler().scheduleUpdate(target, 0, false, [&](float dt) { updateDt = dt; });
  scheduler().schedule(&Target::tick, target, 1.0f, false);
  scheduler().setTimeScale(2.0f);
  // Two frames of 0.25 s count as 0.5 s each, so the 1 s timer fires after half a second of
  // stepped time. Its dt is scaled too.
  stepFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(updateDt, 0.5f);
  ASSERT_EQ(target->dts.size(), 1u);
  EXPECT_FLOAT_EQ(target->dts[0], 1.0f);
  scheduler().unscheduleAllForTarget(target);
  target->release();
}

TEST_F(SchedulerRules, PausedTargetStandsStill) {
  Target* target = Target::make();
  scheduler().schedule(&Target::tick, target, 1.0f, false);
  stepFrames(2, 0.25f);  // 0.5 s
  scheduler().pauseTarget(target);
  EXPECT_TRUE(scheduler().isTargetPaused(target));
  stepFrames(20, 0.25f);  // paused time does not count
  EXPECT_TRUE(target->dts.empty());
  scheduler().resumeTarget(target);
  stepFrames(2, 0.25f);
  ASSERT_EQ(target->dts.size(), 1u);
  // The 0.5 s before the pause and the 0.5 s after it add up to one interval. The 5 s in between
  // appear neither in the timing nor in dt.
  EXPECT_FLOAT_EQ(target->dts[0], 1.0f);
  scheduler().unscheduleAllForTarget(target);
  target->release();
}

class Ticker : public engine::Node {
 public:
  static Ticker* create() { return engine::createAutoreleased<Ticker>(); }
  void tick(float) { ++ticks; }
  void update(float) override { ++updates; }
  int ticks = 0;
  int updates = 0;
};

TEST_F(SchedulerRules, NodeTimersRunOnlyWhileOnStage) {
  engine::Scene* scene = runScene();
  // create() returns an autoreleased node, and no parent holds it during the first steps, so
  // without this reference the pool would free it.
  engine::RefPtr<Ticker> node(Ticker::create());  // kept while off stage
  node->schedule(&Ticker::tick, 1.0f);
  node->scheduleUpdate();
  stepFrames(8, 0.25f);
  EXPECT_EQ(node->ticks, 0) << "a node off stage keeps its timers paused";
  EXPECT_EQ(node->updates, 0);

  scene->addChild(node.get());
  stepFrames(4, 0.25f);
  EXPECT_EQ(node->ticks, 1);
  EXPECT_EQ(node->updates, 4);

  // Passing false keeps the timers registered, so when the node is added again they go on without
  // a new schedule call: one more tick and four more updates.
  node->removeFromParentAndCleanup(false);  // off stage, timers kept but paused
  stepFrames(8, 0.25f);
  EXPECT_EQ(node->ticks, 1);
  scene->addChild(node.get());
  stepFrames(4, 0.25f);
  EXPECT_EQ(node->ticks, 2);
  EXPECT_EQ(node->updates, 8);
}

}  // namespace
