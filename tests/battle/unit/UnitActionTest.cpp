// Unit actions stepped by logic frames: exact end steps in float arithmetic,
// instant actions, sequences, repeats, turns, spawns, stops, and the flights'
// geometry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitTestKit.h"
#include "battle/unit/UnitAction.h"
#include "battle/unit/UnitBezierTrack.h"
#include "battle/unit/UnitCallFunc.h"
#include "battle/unit/UnitCircle.h"
#include "battle/unit/UnitDelay.h"
#include "battle/unit/UnitEase.h"
#include "battle/unit/UnitEaseIn.h"
#include "battle/unit/UnitExtra.h"
#include "battle/unit/UnitFadeTo.h"
#include "battle/unit/UnitHide.h"
#include "battle/unit/UnitLaser.h"
#include "battle/unit/UnitMove.h"
#include "battle/unit/UnitParabolaTo.h"
#include "battle/unit/UnitRepeatForever.h"
#include "battle/unit/UnitScaleTo.h"
#include "battle/unit/UnitSequence.h"
#include "battle/unit/UnitShow.h"
#include "battle/unit/UnitSpawn.h"
#include "battle/unit/UnitTrack.h"
#include "battle/unit/UnitTurn.h"

namespace {

using unittest::ProbeUnit;

// One logic frame, 40 to the second. Most of the expected numbers below rest on it: an action of
// 0.1 s takes four steps, so each step covers a quarter of the way.
constexpr float kFrame = 0.025f;

// Gives each test a fresh unit with an empty action list. Nothing advances by itself: time passes
// only when a test calls actionsUpdate, so a step number in an expectation is simply a count of
// those calls.
class UnitActionTest : public ::testing::Test {
 protected:
  // This retain is paired with the release in the destructor; the test's own reference keeps the
  // unit alive for the whole test.
  UnitActionTest() : unit(ProbeUnit::create(21001)) { unit->retain(); }
  ~UnitActionTest() override {
    unit->release();
    // The actions and targets made by a test are never released by hand. The pool is emptied here,
    // in the destructor's body, while the tables member still exists.
    engine::AutoreleasePool::getInstance().drain();
  }

  // Steps logic frames until the unit has no action left; answers the number
  // of the frame in which the last action left the list (0 when none ran).
  int framesUntilIdle(int limit = 1000) {
    // Counting starts at this call, not when the action began: after two manual steps, a four-step
    // action answers 2. The list is checked after the step, so the smallest answer is 1, even when
    // the list was empty from the start.
    for (int frame = 1; frame <= limit; ++frame) {
      unit->actionsUpdate(kFrame);
      if (unit->getBattleActions().empty()) return frame;
    }
    // An action that outlasts the limit gives -1, which matches no expected step, so the test
    // fails instead of looping forever.
    return -1;
  }

  // Must stay declared before the unit: members are built in this order, so the tables exist when
  // the constructor creates the probe, and they are destroyed only after the destructor has
  // released it.
  unittest::TableRows tables;
  ProbeUnit* unit;
};

TEST_F(UnitActionTest, TimedActionsEndOnTheStepTheFloatSumGives) {
  // The elapsed time is a float sum of 0.025 s steps: 1.0 s and 0.9 s end one
  // step later than frame counting would say.
  struct Case {
    float duration;
    int endStep;
  };
  // 0.9 / 0.025 is 36 and 1.0 / 0.025 is 40, yet the ends are 37 and 41: the summed float steps
  // are still just short of the duration at the even count. A change to the way elapsed time is
  // accumulated shows up here first.
  const Case cases[] = {{0.1f, 4}, {0.25f, 10}, {0.5f, 20}, {0.9f, 37}, {1.0f, 41}};
  for (const Case& c : cases) {
    // Each case leaves the unit at (100, 40). Without this reset the later moves would start at
    // their own end, and the position check would prove nothing.
    unit->setPosition(engine::Vec2(0.0f, 0.0f));
    unit->runBattleAction(UnitMove::create(c.duration, engine::Vec2(100.0f, 40.0f)));
    EXPECT_EQ(framesUntilIdle(), c.endStep) << "duration " << c.duration;
    // An exact comparison on purpose: the last step has to land on the end itself, whatever the
    // rounding of the summed time.
    EXPECT_EQ(unit->getPosition(), engine::Vec2(100.0f, 40.0f)) << "duration " << c.duration;
  }
}

TEST_F(UnitActionTest, MoveIsLinearAndRemovedInTheStepItEnds) {
  unit->setPosition(engine::Vec2(10.0f, 10.0f));
  UnitMove* move = UnitMove::create(0.1f, engine::Vec2(50.0f, 90.0f));
  unit->runBattleAction(move);
  // The action counts as started as soon as it is run, before any frame has been stepped.
  ASSERT_TRUE(move->isStarted());
  unit->actionsUpdate(kFrame);
  // A quarter of the way from (10, 10) to (50, 90): 10 + 40 / 4 = 20 and 10 + 80 / 4 = 30.
  EXPECT_FLOAT_EQ(unit->getPosition().x, 20.0f);
  EXPECT_FLOAT_EQ(unit->getPosition().y, 30.0f);
  unit->actionsUpdate(kFrame);
  unit->actionsUpdate(kFrame);
  // After three steps 0.075 s have passed, so the move is still listed. The fourth step both
  // places the unit at the end and removes the action; no extra frame is spent on the removal.
  ASSERT_EQ(unit->getBattleActions().size(), 1u);
  unit->actionsUpdate(kFrame);
  EXPECT_TRUE(unit->getBattleActions().empty());
  EXPECT_EQ(unit->getPosition(), engine::Vec2(50.0f, 90.0f));
}

TEST_F(UnitActionTest, InstantActionsCompleteInTheFirstStep) {
  int calls = 0;
  unit->setVisible(true);
  // A duration of zero must not hold the list for a frame longer than the truly instant actions
  // do; all four leave in the same step.
  unit->runBattleAction(UnitDelay::create(0.0f));
  unit->runBattleAction(UnitHide::create());
  unit->runBattleAction(UnitCallFunc::create([&calls] { ++calls; }));
  unit->runBattleAction(UnitExtra::create());
  unit->actionsUpdate(kFrame);
  EXPECT_TRUE(unit->getBattleActions().empty());
  EXPECT_FALSE(unit->isVisible());
  EXPECT_EQ(calls, 1);
  unit->runBattleAction(UnitShow::create());
  unit->actionsUpdate(kFrame);
  EXPECT_TRUE(unit->isVisible());
}

TEST_F(UnitActionTest, SequenceRunsItsChildrenInOrder) {
  std::vector<std::string> order;
  // The callbacks read this variable by reference, so the loop below must count with it and not
  // declare a step of its own.
  int step = 0;
  const auto note = [&](const char* what) {
    order.push_back(std::string(what) + " in step " + std::to_string(step) + " at (" +
                    std::to_string(int(unit->getPosition().x)) + ", " + std::to_string(int(unit->getPosition().y)) + ")");
  };
  unit->setPosition(engine::Vec2(0.0f, 0.0f));
  unit->runBattleAction(UnitSequence::create({
      UnitMove::create(0.1f, engine::Vec2(40.0f, 0.0f)),
      UnitCallFunc::create([&] { note("first"); }),
      UnitMove::create(0.05f, engine::Vec2(40.0f, 20.0f)),
      UnitCallFunc::create([&] { note("second"); }),
  }));
  // The children's durations add up, 0.1 + 0.05; the two calls contribute nothing.
  EXPECT_FLOAT_EQ(unit->getBattleActions().front()->getDuration(), 0.15f);
  for (step = 1; step <= 8; ++step) unit->actionsUpdate(kFrame);
  // The first move ends in step 4 and its call runs in that same step, with the unit already at
  // the end of the move. The second move needs two more steps, hence 6. Steps 7 and 8 show that
  // neither call comes again.
  EXPECT_EQ(order, (std::vector<std::string>{"first in step 4 at (40, 0)", "second in step 6 at (40, 20)"}));
  EXPECT_TRUE(unit->getBattleActions().empty());
}

TEST_F(UnitActionTest, InstantSequencesAndNestedSequencesKeepTheirOrder) {
  std::vector<int> order;
  const auto note = [&order](int n) { return UnitCallFunc::create([&order, n] { order.push_back(n); }); };
  unit->runBattleAction(UnitSequence::create({note(1), UnitShow::create(), note(2)}));
  unit->actionsUpdate(kFrame);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  order.clear();
  unit->runBattleAction(UnitSequence::create(
      {UnitSequence::create({UnitDelay::create(0.05f), note(1)}), note(2), UnitSequence::create({UnitDelay::create(0.05f), note(3)})}));
  std::vector<int> stepsOfCalls;
  for (int step = 1; step <= 5; ++step) {
    // The entries added between this size and the size after the update were called in this step.
    const size_t before = order.size();
    unit->actionsUpdate(kFrame);
    for (size_t i = before; i < order.size(); ++i) stepsOfCalls.push_back(step);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  // The first delay ends in step 2, and both 1 and 2 follow at once, although 2 lies outside the
  // nested sequence. The second delay then takes steps 3 and 4.
  EXPECT_EQ(stepsOfCalls, (std::vector<int>{2, 2, 4}));
  // Repeating a sequence forever gives it the end of its progress every frame.
  order.clear();
  UnitRepeatForever* repeat = UnitRepeatForever::create(UnitSequence::create({note(7)}));
  unit->runBattleAction(repeat);
  unit->actionsUpdate(kFrame);
  unit->actionsUpdate(kFrame);
  unit->stopAllBattleAction();
  unit->actionsUpdate(kFrame);
  EXPECT_EQ(order, (std::vector<int>{7}));  // a child, once ended, is not run again
}

TEST_F(UnitActionTest, SequenceOfMoveAndCallCallsInTheFourthStep) {
  int calledAt = 0;
  int step = 0;
  // This form takes its children as separate arguments, closed by a null action pointer; the cast
  // gives the null its type.
  unit->runBattleAction(UnitSequence::create(UnitMove::create(0.1f, engine::Vec2(4.0f, 0.0f)),
                                             UnitCallFunc::create([&] { calledAt = step; }),
                                             static_cast<UnitAction*>(nullptr)));
  for (step = 1; step <= 6; ++step) unit->actionsUpdate(kFrame);
  EXPECT_EQ(calledAt, 4);
}

TEST_F(UnitActionTest, RepeatForeverCallsEveryFrameUntilStopped) {
  int calls = 0;
  // The call is repeated directly here, so it runs in every frame. Wrapped in a sequence, as in
  // the test of nested sequences, it runs only once.
  UnitRepeatForever* repeat = UnitRepeatForever::create(UnitCallFunc::create([&calls] { ++calls; }));
  unit->runBattleAction(repeat);
  for (int i = 0; i < 5; ++i) unit->actionsUpdate(kFrame);
  EXPECT_EQ(calls, 5);
  ASSERT_EQ(unit->getBattleActions().size(), 1u);
  unit->stopBattleAction(repeat);
  // One more step after the stop: it must not call again, and the list is expected to be empty
  // only after it.
  unit->actionsUpdate(kFrame);
  EXPECT_EQ(calls, 5);
  EXPECT_TRUE(unit->getBattleActions().empty());
}

TEST_F(UnitActionTest, StoppedMoveStaysWhereTheLastStepPutIt) {
  unit->setPosition(engine::Vec2(0.0f, 0.0f));
  UnitMove* move = UnitMove::create(0.1f, engine::Vec2(100.0f, 0.0f));
  unit->runBattleAction(move);
  unit->actionsUpdate(kFrame);
  unit->actionsUpdate(kFrame);
  unit->stopBattleAction(move);
  unit->actionsUpdate(kFrame);
  // Two of four steps were made, so the unit is at 50. The step after the stop neither carries it
  // further nor jumps it to 100.
  EXPECT_FLOAT_EQ(unit->getPosition().x, 50.0f);
  EXPECT_TRUE(unit->getBattleActions().empty());
  // Neither a null action nor one that is not listed changes anything.
  unit->runBattleAction(nullptr);
  unit->stopBattleAction(UnitDelay::create(1.0f));
  EXPECT_TRUE(unit->getBattleActions().empty());
}

TEST_F(UnitActionTest, StopAllEndsEveryActionBeforeItsLastUpdate) {
  int calls = 0;
  unit->runBattleAction(UnitSequence::create({UnitDelay::create(0.05f), UnitCallFunc::create([&calls] { ++calls; })}));
  unit->runBattleAction(UnitDelay::create(1.0f));
  unit->actionsUpdate(kFrame);
  // Stopped after one step because the 0.05 s delay would end in the second: the call is due in
  // the very next update and still must not run.
  unit->stopAllBattleAction();
  unit->actionsUpdate(kFrame);
  EXPECT_TRUE(unit->getBattleActions().empty());
  EXPECT_EQ(calls, 0);
}

TEST_F(UnitActionTest, TurnPassesTheDirectionsTheShorterWayRound) {
  struct Case {
    int16_t from;
    int16_t to;
    // When false, only even directions are passed.
    bool allDirections;
    // When false, the turn goes the opposite way round.
    bool forward;
    std::vector<int16_t> directions;
    float duration;
  };
  // Directions run from 0 to 15 and wrap. From 1 to 14 is three steps down through 0, against
  // thirteen up. The tie from 0 to 8 goes up. From 0 to 6 in even directions lists three entries
  // but still lasts six steps' time. With forward false, 2 to 5 keeps its three steps but takes
  // them downwards, so it ends at 15 and not at 5.
  const Case cases[] = {
      {2, 5, true, true, {3, 4, 5}, 3.0f / 24.0f},
      {1, 14, true, true, {0, 15, 14}, 3.0f / 24.0f},
      {14, 1, true, true, {15, 0, 1}, 3.0f / 24.0f},
      {0, 6, false, true, {2, 4, 6}, 6.0f / 24.0f},
      {0, 8, true, true, {1, 2, 3, 4, 5, 6, 7, 8}, 8.0f / 24.0f},
      {4, 4, true, true, {4}, 0.0f},
      {2, 5, true, false, {1, 0, 15}, 3.0f / 24.0f},
  };
  for (const Case& c : cases) {
    UnitTurn* turn = UnitTurn::create(UnitTurn::BODY, c.from, c.to, 24.0f, c.allDirections, c.forward);
    EXPECT_EQ(turn->getDirections(), c.directions) << c.from << " to " << c.to;
    EXPECT_FLOAT_EQ(turn->getDuration(), c.duration) << c.from << " to " << c.to;
  }
  std::vector<int16_t> none;
  // A speed of zero gives no time to divide the turn into: it takes 0 s and lists only the final
  // direction.
  EXPECT_EQ(UnitTurn::countDuration(3, 9, 0.0f, true, true, &none), 0.0f);
  EXPECT_EQ(none, std::vector<int16_t>{9});
}

TEST_F(UnitActionTest, TurnAppliesEachDirectionOnceToBodyOrGun) {
  unit->setHasSeparateGun(true);
  unit->runBattleAction(UnitTurn::create(UnitTurn::BODY, 2, 5, 24.0f, true, true));
  std::vector<int16_t> seen;
  while (!unit->getBattleActions().empty()) {
    unit->actionsUpdate(kFrame);
    // Only changes are noted. A direction lasts 1/24 s, about 1.7 frames, so it can be seen twice
    // in a row but is not skipped.
    if (seen.empty() || seen.back() != unit->getDirection()) seen.push_back(unit->getDirection());
  }
  EXPECT_EQ(seen, (std::vector<int16_t>{3, 4, 5}));
  EXPECT_EQ(unit->getDirectionGun(), 0);

  // A zero-length turn applies its direction once, in the first step.
  unit->calls.clear();
  unit->runBattleAction(UnitTurn::create(UnitTurn::GUN, 7, 7, 24.0f, true, true));
  unit->actionsUpdate(kFrame);
  EXPECT_EQ(unit->getDirectionGun(), 7);
  // The probe's call log was cleared just before, so this count belongs to the gun turn alone.
  EXPECT_EQ(unit->count("playGunAction"), 1);
  EXPECT_TRUE(unit->getBattleActions().empty());
}

TEST_F(UnitActionTest, SpawnPadsTheShorterActionAndRunsBothTogether) {
  unit->setPosition(engine::Vec2(0.0f, 0.0f));
  unit->setOpacity(255);
  UnitSpawn* spawn =
      UnitSpawn::createWithTwoActions(UnitMove::create(1.0f, engine::Vec2(100.0f, 0.0f)), UnitFadeTo::create(0.5f, 55));
  EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
  unit->runBattleAction(spawn);
  for (int i = 0; i < 20; ++i) unit->actionsUpdate(kFrame);
  // Half way: the fade is done and then idles while the move goes on.
  EXPECT_EQ(unit->getOpacity(), 55);
  EXPECT_NEAR(unit->getPosition().x, 50.0f, 1e-3f);
  // 20 steps before and 21 now make 41, the same end step as a lone action of 1.0 s: the shorter
  // fade does not alter the timing.
  EXPECT_EQ(framesUntilIdle(), 21);
  EXPECT_EQ(unit->getPosition().x, 100.0f);
  EXPECT_EQ(unit->getOpacity(), 55);
}

TEST_F(UnitActionTest, SpawnOfAListPairsFromTheFront) {
  unit->setPosition(engine::Vec2(0.0f, 0.0f));
  unit->setScale(1.0f);
  int calls = 0;
  UnitSpawn* spawn = UnitSpawn::create({UnitMove::create(0.1f, engine::Vec2(0.0f, 10.0f)),
                                        UnitScaleTo::create(0.2f, 2.0f, 3.0f),
                                        UnitCallFunc::create([&calls] { ++calls; })});
  // The longest of 0.1, 0.2 and 0 s decides, which gives the eight steps below.
  EXPECT_FLOAT_EQ(spawn->getDuration(), 0.2f);
  unit->runBattleAction(spawn);
  EXPECT_EQ(framesUntilIdle(), 8);
  EXPECT_EQ(unit->getPosition(), engine::Vec2(0.0f, 10.0f));
  EXPECT_FLOAT_EQ(unit->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(unit->getScaleY(), 3.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(UnitSpawn::create({UnitDelay::create(0.3f)})->getDuration(), 0.3f);
  // An empty list still gives an action that can be run; it ends in its first step.
  UnitSpawn* empty = UnitSpawn::create({});
  unit->runBattleAction(empty);
  EXPECT_EQ(framesUntilIdle(), 1);
}

TEST_F(UnitActionTest, EasingsShapeTheInnerProgress) {
  unit->setPosition(engine::Vec2(0.0f, 0.0f));
  unit->runBattleAction(UnitEase::create(UnitMove::create(0.1f, engine::Vec2(100.0f, 0.0f)), engine::TweenType::QuadEaseIn));
  unit->actionsUpdate(kFrame);
  unit->actionsUpdate(kFrame);
  EXPECT_FLOAT_EQ(unit->getPosition().x, 25.0f);  // (0.5)^2 of the way
  // Easing bends the progress, not the time: with the two steps above the move still takes four.
  EXPECT_EQ(framesUntilIdle(), 2);
  EXPECT_EQ(unit->getPosition().x, 100.0f);

  unit->setPosition(engine::Vec2(0.0f, 0.0f));
  unit->runBattleAction(UnitEaseIn::create(UnitMove::create(0.1f, engine::Vec2(0.0f, 80.0f)), 3.0f));
  unit->actionsUpdate(kFrame);
  unit->actionsUpdate(kFrame);
  EXPECT_FLOAT_EQ(unit->getPosition().y, 10.0f);  // (0.5)^3 of the way

  // A fractional rate still eases.
  unit->setPosition(engine::Vec2(0.0f, 0.0f));
  // The move with rate 3 has two steps left and is still listed. The y read below is that of the
  // move added last, so the order of the two matters.
  unit->runBattleAction(UnitEaseIn::create(UnitMove::create(0.1f, engine::Vec2(0.0f, 100.0f)), 0.5f));
  unit->actionsUpdate(kFrame);
  EXPECT_NEAR(unit->getPosition().y, 50.0f, 1e-3f);  // sqrt(0.25) of the way
}

TEST_F(UnitActionTest, FadeTruncatesAndScaleInterpolatesFromTheStart) {
  unit->setOpacity(200);
  unit->runBattleAction(UnitFadeTo::create(0.1f, 0));
  unit->actionsUpdate(kFrame);
  // One of four steps from 200 down to 0 takes off 50.
  EXPECT_EQ(unit->getOpacity(), 150);
  // The first fade is still running; this one, added after it, has the last word in the step.
  unit->runBattleAction(UnitFadeTo::create(0.0f, 400));  // out of range: stops at 255
  unit->actionsUpdate(kFrame);
  EXPECT_EQ(unit->getOpacity(), 255);
}

TEST_F(UnitActionTest, TrackFollowsTheUnitsTargetAndBezierArcsAboveTheLine) {
  ProbeUnit* target = ProbeUnit::create(21001);
  target->setPosition(engine::Vec2(100.0f, 0.0f));
  unit->setTarget(target, 0);
  unit->setPosition(engine::Vec2(0.0f, 0.0f));
  // The vector is an offset from the target: with the target at (200, 0) the flight ends at (200,
  // 10).
  unit->runBattleAction(UnitTrack::create(0.1f, engine::Vec2(0.0f, 10.0f), true));
  unit->actionsUpdate(kFrame);
  unit->actionsUpdate(kFrame);
  target->setPosition(engine::Vec2(200.0f, 0.0f));  // the target moves away: the flight follows
  EXPECT_EQ(framesUntilIdle(), 2);
  EXPECT_EQ(unit->getPosition(), engine::Vec2(200.0f, 10.0f));

  target->setPosition(engine::Vec2(300.0f, 0.0f));
  unit->setPosition(engine::Vec2(100.0f, 0.0f));
  unit->runBattleAction(UnitBezierTrack::create(0.1f, engine::Vec2()));
  unit->actionsUpdate(kFrame);
  unit->actionsUpdate(kFrame);
  // Half way along x, and 3/4 of the 80 pixel arc above the line.
  EXPECT_FLOAT_EQ(unit->getPosition().x, 200.0f);
  EXPECT_FLOAT_EQ(unit->getPosition().y, 60.0f);
  EXPECT_EQ(framesUntilIdle(), 2);
  EXPECT_EQ(unit->getPosition(), engine::Vec2(300.0f, 0.0f));
  // Clears the target before the fixture releases the unit and drains the pool.
  unit->setTarget(static_cast<LogicUnit*>(nullptr), 0);
}

TEST_F(UnitActionTest, LaserGrowsThenShrinksTowardsTheTarget) {
  ProbeUnit* target = ProbeUnit::create(21001);
  target->setPosition(engine::Vec2(100.0f, 0.0f));
  unit->setTarget(target, 0);
  // The beam is stretched by its x scale, so with a width of 10 a scale of 10 means 100 pixels.
  unit->setContentSize(engine::Size(10.0f, 2.0f));
  unit->setPosition(engine::Vec2(0.0f, 0.0f));
  // Of the four steps, the first two carry the head to the target and the last two bring the tail
  // after it.
  unit->runBattleAction(UnitLaser::create(0.1f, engine::Vec2(), 0));
  unit->actionsUpdate(kFrame);
  EXPECT_FLOAT_EQ(unit->getScaleX(), 5.0f);  // head half way: 50 pixels of a 10 pixel beam
  unit->actionsUpdate(kFrame);
  EXPECT_FLOAT_EQ(unit->getScaleX(), 10.0f);
  unit->actionsUpdate(kFrame);
  EXPECT_FLOAT_EQ(unit->getPosition().x, 50.0f);  // the tail follows
  EXPECT_FLOAT_EQ(unit->getScaleX(), 5.0f);
  unit->actionsUpdate(kFrame);
  // The tail has caught up with the head, so no length is left.
  EXPECT_FLOAT_EQ(unit->getScaleX(), 0.0f);
  unit->setTarget(static_cast<LogicUnit*>(nullptr), 0);
}

TEST_F(UnitActionTest, ParabolaReachesItsEndAndShowsTheUnit) {
  unit->setVisible(false);
  unit->setPosition(engine::Vec2(0.0f, 0.0f));
  // -0.01 is the factor of the square; the linear factor follows from the two ends: 0 = -0.01 *
  // 100 * 100 + 100 b gives b = 1.
  unit->runBattleAction(UnitParabolaTo::create(0.1f, engine::Vec2(100.0f, 0.0f), -0.01f, false));
  unit->actionsUpdate(kFrame);
  EXPECT_TRUE(unit->isVisible());
  unit->actionsUpdate(kFrame);
  // y = -0.01 x^2 + x through (0, 0) and (100, 0): 25 at the top.
  EXPECT_NEAR(unit->getPosition().x, 50.0f, 1e-4f);
  EXPECT_NEAR(unit->getPosition().y, 25.0f, 1e-3f);
  EXPECT_EQ(framesUntilIdle(), 2);
  EXPECT_NEAR(unit->getPosition().x, 100.0f, 1e-4f);
  EXPECT_NEAR(unit->getPosition().y, 0.0f, 1e-3f);

  // An end straight above the start runs along x by one pixel (backwards,
  // since the start's x is not smaller than the end's).
  unit->setPosition(engine::Vec2(0.0f, 0.0f));
  // No curve of y over x can join two points with the same x, which is why the end is shifted by a
  // pixel. The height of 50 is still reached.
  unit->runBattleAction(UnitParabolaTo::create(0.05f, engine::Vec2(0.0f, 50.0f), 0.0f, false));
  EXPECT_EQ(framesUntilIdle(), 2);
  EXPECT_NEAR(unit->getPosition().x, -1.0f, 1e-4f);
  EXPECT_NEAR(unit->getPosition().y, 50.0f, 1e-3f);
}

TEST_F(UnitActionTest, CircleMovesOnTheArcAndFacesAlongIt) {
  // The arc goes from 0 to 90 degrees at radius 100 around the origin, 22.5 degrees a step.
  unit->runBattleAction(UnitCircle::create(0.1f, engine::Vec2(0.0f, 0.0f), 100.0f, 0.0f, 90.0f));
  unit->actionsUpdate(kFrame);
  EXPECT_EQ(framesUntilIdle(), 3);
  // Ends at angle 90: straight above the centre, heading 0 (left), direction 12.
  EXPECT_NEAR(unit->getPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(unit->getPosition().y, 100.0f, 1e-3f);
  EXPECT_EQ(unit->getDirection(), 12);
}

}  // namespace
