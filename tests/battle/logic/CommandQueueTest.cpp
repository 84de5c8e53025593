// When queued commands run: server before local at a think tick, stamped times
// honoured in queue order, repeated frame numbers dropped, and the per-command
// bookkeeping (frame number, idle check, log lines).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LogicTestKit.h"

using namespace logictest;

namespace {

// Records the order in which commands reach the executors, through the one
// executor that needs no units: pause toggles a flag we can watch per command.
class CommandQueueTest : public LogicFixture {
 protected:
  CommandQueueTest() {
    logic->setStartDelay(0);
    logic->setServerTime(100000);
  }

  // The execution log lines ("execute logic action") in order.
  std::vector<std::string> executed() const {
    std::vector<std::string> lines;
    for (const std::string& line : TimeLog::tempLogVector) {
      if (line.find("execute logic action") != std::string::npos) lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(CommandQueueTest, ACommandRunsAtTheFirstThinkTickAtOrAfterItsTime) {
  struct Case {
    int32_t stamp;
    int32_t runsAt;
  };
  for (const Case c : {Case{0, 100}, Case{100, 100}, Case{130, 200}, Case{199, 200}, Case{200, 200}}) {
    SCOPED_TRACE(c.stamp);
    logic = std::make_unique<BattleLogic>();
    logic->setStartDelay(0);
    logic->setServerTime(100000);
    logic->addServerCommand(command(kActionPause, 1, c.stamp));
    int32_t ranAt = -1;
    while (ranAt < 0 && logic->getBattleTime() < 1000) {
      logic->runOneFrame();
      if (logic->isPaused()) ranAt = logic->getBattleTime();
    }
    EXPECT_EQ(ranAt, c.runsAt);
  }
}

TEST_F(CommandQueueTest, ACommandWaitsBehindALaterOneInFrontOfIt) {
  logic->addServerCommand(command(kActionPause, 1, 300));
  logic->addServerCommand(command(kActionPause, 2, 130));
  runUntil(200);
  EXPECT_FALSE(logic->isPaused());
  EXPECT_EQ(logic->getServerCommands().size(), 2u);
  runUntil(300);
  EXPECT_TRUE(logic->getServerCommands().empty());
  EXPECT_EQ(logic->getLastExecutedFpsId(), 2);
  EXPECT_EQ(countLines(TimeLog::tempLogVector, "300, msg.battleTime(300), execute logic action 1"), 1);
  EXPECT_EQ(countLines(TimeLog::tempLogVector, "300, msg.battleTime(130), execute logic action 1"), 1);
}

TEST_F(CommandQueueTest, ServerCommandsRunBeforeLocalOnesOfTheSameTick) {
  // Pause from the server, then a local pause: the flag goes on and off again
  // within the tick; the robots' queue also waits for its stamp.
  BattleMessage local = command(kActionPause, 0, 100);
  logic->addLocalCommand(local);
  logic->addLocalCommand(command(kActionPause, 0, 200));
  logic->addServerCommand(command(kActionPause, 1, 100));
  std::vector<bool> pausedAtTicks;
  logic->setThinkTickListener([&](const BattleLogic& l) { pausedAtTicks.push_back(l.isPaused()); });
  runUntil(200);
  ASSERT_EQ(pausedAtTicks.size(), 2u);
  EXPECT_FALSE(pausedAtTicks[0]);  // on by the server command, off by the local one
  EXPECT_TRUE(pausedAtTicks[1]);
  // Only server commands are logged and counted as frames.
  EXPECT_EQ(executed().size(), 1u);
  EXPECT_EQ(logic->getLastExecutedFpsId(), 1);
}

TEST_F(CommandQueueTest, ARepeatedFrameNumberIsDroppedNotRunTwice) {
  EXPECT_TRUE(logic->addServerCommand(command(kActionPause, 1, 100)));
  EXPECT_TRUE(logic->addServerCommand(command(kActionFrameEnd, 2, 100)));
  EXPECT_FALSE(logic->addServerCommand(command(kActionPause, 2, 100)));
  EXPECT_FALSE(logic->addServerCommand(command(kActionPause, 1, 100)));
  EXPECT_EQ(logic->getServerCommands().size(), 2u);
  runUntil(100);
  EXPECT_TRUE(logic->isPaused());
  EXPECT_EQ(executed().size(), 2u);
  EXPECT_EQ(logic->getLastExecutedFpsId(), 2);
}

TEST_F(CommandQueueTest, FramesAcceptedBeforeStartKeepTheirNumbers) {
  logic->setLastReceivedFpsId(3);
  ASSERT_TRUE(logic->addServerCommand(command(kActionFrameEnd, 3, 0)));
  logic->start();
  logic->start();  // only the first call acts
  EXPECT_EQ(services.count("scheduleUpdate"), 1);
  EXPECT_EQ(logic->getLastReceivedFpsId(), 3);
  // A resend of the same frame after the start is still recognised.
  EXPECT_FALSE(logic->addServerCommand(command(kActionFrameEnd, 3, 0)));
  runUntil(100);
  EXPECT_EQ(logic->getLastExecutedFpsId(), 3);
}

TEST_F(CommandQueueTest, LateAndOutOfSequenceCommandsAreLoggedNotRefused) {
  runUntil(400);
  logic->addServerCommand(command(kActionPause, 5, 200));
  runUntil(500);
  EXPECT_TRUE(logic->isPaused());
  EXPECT_EQ(countLines(TimeLog::tempLogVectorSys, "500, msg.battleTime(200), client > server, action 1"), 1);
  EXPECT_EQ(countLines(TimeLog::tempLogVectorSys, "500, msg.battleTime(200), FpsID 5 - 0, action 1"), 1);
}

// Battle times and frame numbers at the ends of the int32 range are logged and
// run without a wrapped difference (the sanitizer build would stop on one).
TEST_F(CommandQueueTest, ExtremeStampsAndFrameNumbersAreLoggedWithoutOverflow) {
  runUntil(400);
  logic->addServerCommand(command(kActionPause, INT32_MAX, INT32_MIN));
  runUntil(500);
  EXPECT_TRUE(logic->isPaused());
  EXPECT_EQ(countLines(TimeLog::tempLogVectorSys, "500, msg.battleTime(-2147483648), client > server, action 1"), 1);
  EXPECT_EQ(countLines(TimeLog::tempLogVectorSys, "FpsID 2147483647 - 0, action 1"), 1);
}

TEST_F(CommandQueueTest, TheFrameEndMarkerOnlyAdvancesTheFrameNumber) {
  logic->addServerCommand(command(kActionFrameEnd, 1, 0));
  runUntil(400);
  logic->addServerCommand(command(kActionFrameEnd, 2, 100));
  runUntil(500);
  EXPECT_FALSE(logic->isPaused());
  EXPECT_EQ(logic->getLastExecutedFpsId(), 2);
  // Late, but the marker is no action: no "client > server" line.
  EXPECT_EQ(countLines(TimeLog::tempLogVectorSys, "client > server"), 0);
}

TEST_F(CommandQueueTest, EveryPlayerChecksEveryServerCommandForIdleness) {
  BattlePlayer* first = makePlayer(7, 1);
  BattlePlayer* second = makePlayer(8, 2);
  logic->addServerCommand(command(kActionHold, 1, 200, 7));
  logic->addServerCommand(command(kActionFrameEnd, 2, 200, 8));
  logic->addLocalCommand(command(kActionHold, 0, 200, 8));
  runUntil(200);
  EXPECT_EQ(first->getLastActionTime(), 200);
  EXPECT_EQ(second->getLastActionTime(), 0);  // a marker and a local command are no actions
}

}  // namespace
