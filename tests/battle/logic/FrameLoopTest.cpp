// Wall clock to logic frames: the 25 ms step, the server-time bound, the
// catch-up speeds and their thresholds, the accumulator cap, pause and end.
#include <gtest/gtest.h>

#include <memory>

#include "LogicTestKit.h"

using namespace logictest;

namespace {

// Drives the logic's clock by hand and checks how many frames come out. Time enters in two ways:
// update() banks wall-clock seconds and spends them in 25 ms frames, while runOneFrame() steps
// directly without any banked time. In both cases the server time set beforehand matters, because
// it bounds update() and its lead over the logic time selects the catch-up speed. Side effects
// such as recover calls, sounds and think ticks are read from the recorders of the base fixture
// and from a counter fed by the think tick listener.
class FrameLoopTest : public LogicFixture {
 protected:
  FrameLoopTest() {
    logic->setThinkTickListener([this](const BattleLogic&) { ++thinkTicks; });
  }

  // Runs one update and counts the frames it ran.
  int framesOf(float dt) {
    const int32_t before = logic->getBattleTime();
    logic->update(dt);
    // Counted from the logic time, so an attempt that leaves the clock where it was counts as no
    // frame.
    return (logic->getBattleTime() - before) / BattleLogic::kFrameMs;
  }

  int thinkTicks = 0;
};

TEST_F(FrameLoopTest, FramesStopAtTheServerTimeAndKeepTheRestBanked) {
  logic->setServerTime(1000);
  EXPECT_EQ(framesOf(2.0f), 40);
  EXPECT_EQ(logic->getBattleTime(), 1000);
  // 2000 ms were banked and 40 frames used 1000 of them. The attempt that met the server time cost
  // another 25, which leaves 975 and not 1000.
  EXPECT_FLOAT_EQ(logic->getTimeAccumulator(), 975.0f);
  // Nothing more runs until the server announces a later time.
  EXPECT_EQ(framesOf(0.5f), 0);
  logic->setServerTime(1100);
  EXPECT_GT(framesOf(0.0f), 0);
  EXPECT_LE(logic->getBattleTime(), 1100);
}

TEST_F(FrameLoopTest, LessThanOneFrameOfWallClockRunsNothing) {
  logic->setServerTime(100000);
  EXPECT_EQ(framesOf(0.024f), 0);
  EXPECT_EQ(framesOf(0.001f), 1);  // 24 + 1 ms make one frame
  EXPECT_EQ(logic->getBattleTime(), 25);
}

TEST_F(FrameLoopTest, ServerTimeNotYetKnownRunsNothing) {
  EXPECT_EQ(logic->getServerTime(), -1);
  EXPECT_EQ(framesOf(10.0f), 0);
}

struct SpeedCase {
  // Both sides of each threshold are listed below: 450 and 451 for speed 2, 4000 and 4001 for
  // speed 100.
  int32_t lead;  // server time minus logic time after the frame
  int32_t speed;
  bool recovering;
};

class CatchUpSpeedTest : public FrameLoopTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(CatchUpSpeedTest, LeadAfterTheFrameChoosesTheSpeed) {
  const SpeedCase& c = GetParam();
  // The first frame takes the clock from 0 to 25, so adding 25 here leaves exactly c.lead once it
  // has run.
  logic->setServerTime(25 + c.lead);
  ASSERT_TRUE(logic->runOneFrame());
  EXPECT_EQ(logic->getCatchUpSpeed(), c.speed);
  EXPECT_EQ(logic->isRecovering(), c.recovering);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, CatchUpSpeedTest,
                         ::testing::Values(SpeedCase{0, 1, false}, SpeedCase{450, 1, false},
                                           SpeedCase{451, 2, false}, SpeedCase{4000, 2, false},
                                           SpeedCase{4001, 100, true}, SpeedCase{60000, 100, true}));

TEST_F(FrameLoopTest, FastCatchUpStartsOnceAndEndsWithOneRecoverFinish) {
  logic->setScene(&scene);
  logic->setServerTime(25 + 4001);
  logic->runOneFrame();
  EXPECT_EQ(logic->getCatchUpSpeed(), 100);
  EXPECT_EQ(scene.count("onRecoverStart"), 1);
  EXPECT_EQ(services.count("closeHallSocket"), 1);
  EXPECT_EQ(countLines(TimeLog::tempLogVectorSys, "慢下 4001, runFps 0, fps 0"), 1);

  // Still far behind: no second start, no second log line.
  logic->runOneFrame();
  EXPECT_EQ(scene.count("onRecoverStart"), 1);
  EXPECT_EQ(countLines(TimeLog::tempLogVectorSys, "慢下"), 1);

  // The server time stands still, so the lead falls by 25 per frame: 4001 was
  // the first lead, the frame that leaves a lead of 4000 ends the fast catch-up.
  logic->setServerTime(logic->getBattleTime() + 25 + 4000);
  logic->runOneFrame();
  EXPECT_EQ(logic->getCatchUpSpeed(), 2);
  EXPECT_FALSE(logic->isRecovering());
  // No update() was called in this test, so nothing had been banked. The 200 ms, worth eight
  // frames, are what the end of the fast catch-up leaves in the accumulator.
  EXPECT_FLOAT_EQ(logic->getTimeAccumulator(), 200.0f);
  EXPECT_EQ(scene.count("onRecoverFinish"), 1);
  EXPECT_EQ(services.count("reLoginHallSocket"), 1);
  logic->runOneFrame();
  EXPECT_EQ(scene.count("onRecoverFinish"), 1);
}

TEST_F(FrameLoopTest, ServerTimeJumpingBackEndsACatchUpWithItsFinish) {
  logic->setScene(&scene);
  logic->setServerTime(25 + 5000);
  logic->runOneFrame();
  ASSERT_TRUE(logic->isRecovering());
  // The clock stands at 25 and the next frame takes it to 50, so the server time of 150 leaves a
  // lead of 100. The speed falls from 100 straight to 1 without passing through 2, and the finish
  // call must still come.
  logic->setServerTime(logic->getBattleTime() + 25 + 100);
  logic->runOneFrame();
  EXPECT_EQ(logic->getCatchUpSpeed(), 1);
  EXPECT_FALSE(logic->isRecovering());
  EXPECT_EQ(scene.count("onRecoverFinish"), 1);
}

TEST_F(FrameLoopTest, SpeedOneHundredRunsManyFramesInOneUpdateAndShowsProgress) {
  logic->setScene(&scene);
  logic->setServerTime(20000);
  EXPECT_EQ(framesOf(0.025f), 1);  // lead 19975: speed 100 from now on
  ASSERT_EQ(logic->getCatchUpSpeed(), 100);
  EXPECT_EQ(framesOf(0.1f), 400);  // 0.1 s × 100 = 10000 ms of frames
  // The clock is now at 10025 of 20000, about 50 percent. The remaining lead of 9975 is still
  // above 4000, so the speed stayed at 100 for the whole update.
  EXPECT_EQ(scene.calls.back(), "showLoadingBar 50");
}

TEST_F(FrameLoopTest, BankedTimeIsCappedAtThreeMinutes) {
  logic->setServerTime(0);
  logic->update(1000.0f);  // 1 000 000 ms banked
  // The cap leaves 180000 ms, and the one attempt stopped by the server time of 0 costs 25. The
  // next update adds nothing and pays another 25.
  EXPECT_FLOAT_EQ(logic->getTimeAccumulator(), 179975.0f);
  logic->update(0.0f);
  EXPECT_FLOAT_EQ(logic->getTimeAccumulator(), 179950.0f);
}

TEST_F(FrameLoopTest, PauseEndAndReplayPauseStopUpdate) {
  logic->setServerTime(100000);
  logic->pauseGame();
  EXPECT_EQ(framesOf(1.0f), 0);
  // Time that passes during a pause is dropped, not banked. Otherwise the 0.1 s after resuming
  // would run more than its 4 frames.
  EXPECT_FLOAT_EQ(logic->getTimeAccumulator(), 0.0f);
  // The same call resumes: pauseGame() is a toggle.
  logic->pauseGame();
  EXPECT_EQ(framesOf(0.1f), 4);

  logic->setEnded(true);
  EXPECT_EQ(framesOf(1.0f), 0);
}

TEST_F(FrameLoopTest, StartDelayAnimatesUntilItsLastFrameThenBegins) {
  logic->setScene(&scene);
  logic->setServerTime(100000);
  FakeUnit& unit = makeUnit(10001, 1001, kUnitClassSoldier);
  logic->addUnit(&unit);
  while (logic->getBattleTime() < 8500) logic->runOneFrame();
  EXPECT_FALSE(logic->isGameBegun());
  EXPECT_EQ(unit.actionSteps, 0);
  // One call per frame through 8500: 8500 / 25 = 340.
  EXPECT_EQ(scene.count("gameStartAnimation"), 340);
  EXPECT_EQ(thinkTicks, 0);

  logic->runOneFrame();  // 8525
  EXPECT_TRUE(logic->isGameBegun());
  EXPECT_EQ(unit.actionSteps, 1);
  EXPECT_FLOAT_EQ(unit.actionSeconds, 0.025f);
  EXPECT_EQ(services.count("guideBattleStart"), 1);
  EXPECT_EQ(scene.count("removeStartOverlay"), 1);
  EXPECT_EQ(services.count("sound sound/battle/announcer/battle_game_start.mp3"), 1);

  logic->runOneFrame();  // 8550
  logic->runOneFrame();  // 8575
  EXPECT_EQ(thinkTicks, 0);
  logic->runOneFrame();  // 8600: the first think tick
  // The frames at 8525, 8550, 8575 and 8600 add up to the 100 ms of a think tick, so the start
  // delay itself does not count towards it.
  EXPECT_EQ(thinkTicks, 1);
  ASSERT_EQ(services.guideSteps.size(), 1u);
  EXPECT_FLOAT_EQ(services.guideSteps[0], 0.1f);  // thinkElapsed was 100
  EXPECT_EQ(logic->getThinkElapsed(), 0);
  EXPECT_EQ(unit.thinkIndices, std::vector<int>{0});
}

TEST_F(FrameLoopTest, NoStartDelayBeginsInTheFirstFrame) {
  logic->setStartDelay(0);
  logic->setServerTime(1000);
  logic->runOneFrame();
  EXPECT_EQ(logic->getBattleTime(), 25);
  EXPECT_TRUE(logic->isGameBegun());
}

TEST_F(FrameLoopTest, ReplayKeepsItsLeadAndEndsAfterItsLastFrame) {
  logic->setScene(&scene);
  logic->replayGame(60);
  logic->setServerTime(0);
  int lastUpdatedFrame = 0;
  FakeUnit& unit = makeUnit(10001, 1001, kUnitClassSoldier);
  unit.onActions = [&](FakeUnit&) { lastUpdatedFrame = logic->getBattleTime(); };
  logic->addUnit(&unit);
  logic->setStartDelay(0);
  // The limit of 200 keeps a replay that never ends from hanging the test.
  for (int i = 0; i < 200 && !logic->isEnded(); ++i) {
    logic->update(1.0f);
  }
  EXPECT_TRUE(logic->isEnded());
  EXPECT_EQ(lastUpdatedFrame, 60000);
  // The frame after the last one still moves the clock by 25 but no longer updates the units,
  // hence 60000 above. The server time was set to 0, so the replay has advanced it itself.
  EXPECT_EQ(logic->getBattleTime(), 60025);
  EXPECT_EQ(logic->getServerTime(), 60025);
  EXPECT_EQ(scene.count("showResultUI"), 1);
  EXPECT_EQ(unit.stands, 1);
}

TEST_F(FrameLoopTest, UnitIdsStartAfterTenThousandAndWrapToZero) {
  EXPECT_EQ(logic->getOnlyUnitId(), 10001);
  EXPECT_EQ(logic->getOnlyUnitId(), 10002);
  // The counter holds the last id given out, not the next one.
  logic->setUnitIdCounter(899999998);
  EXPECT_EQ(logic->getOnlyUnitId(), 899999999);
  EXPECT_EQ(logic->getOnlyUnitId(), 0);
  EXPECT_EQ(logic->getOnlyUnitId(), 1);
}

TEST_F(FrameLoopTest, BackgroundMusicChangesOnceFromEightMinutes) {
  // Just above eight minutes (480000 ms), so the frame that reaches the change is still within the
  // server time.
  logic->setServerTime(480100);
  logic->setStartDelay(0);
  while (logic->getBattleTime() < 479975) logic->runOneFrame();
  logic->playMusic2();
  EXPECT_EQ(services.count("music sound/battle/backgroundMusic/main1.mp3"), 0);
  logic->runOneFrame();  // 480000
  logic->playMusic2();
  logic->playMusic2();
  EXPECT_EQ(services.count("music sound/battle/backgroundMusic/main1.mp3"), 1);
}

}  // namespace
