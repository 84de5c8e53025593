// Battles with group orders play to the same state hash at every think tick
// whether their roads are searched when asked or solved ahead on four road
// search threads, and roads solved ahead are the ones the units take. The
// heavy fight (two armies of 100 on the packaged two-player map jamming around
// each other's buildings) orders 100 soldiers at a time and replans in
// crowds: its batches are large enough to be shared with the threads, also
// when the system starts only some of them. ThreadSanitizer plays these
// battles too (scripts/ci-steps).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArmyBattle.h"
#include "FightBattle.h"
#include "RobotBattle.h"
#include "battle/logic/BattleLogic.h"
#include "engine/platform/FileUtils.h"
#include "foundation/CFGMap.h"
#include "support/FailingThreadStarts.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Battles made while one lives search on `threads` threads.
class SearchThreads {
 public:
  explicit SearchThreads(int threads) : saved_(BattleLogic::getDefaultWorkerThreads()) {
    BattleLogic::setDefaultWorkerThreads(threads);
  }
  ~SearchThreads() { BattleLogic::setDefaultWorkerThreads(saved_); }
  SearchThreads(const SearchThreads&) = delete;
  SearchThreads& operator=(const SearchThreads&) = delete;

 private:
  int saved_;
};

void expectSameTicks(const std::vector<TickHash>& serial, const std::vector<TickHash>& threaded) {
  ASSERT_EQ(serial.size(), threaded.size());
  ASSERT_GT(serial.size(), 100u);
  for (size_t i = 0; i < serial.size(); ++i) {
    ASSERT_EQ(serial[i].logicTime, threaded[i].logicTime);
    ASSERT_EQ(serial[i].hash, threaded[i].hash) << "first divergence at " << serial[i].logicTime;
  }
}

ArmyOutcome playOn(int threads, const std::vector<uint8_t>& recording, int32_t mapId) {
  const SearchThreads searching(threads);
  return ArmyBattle::playLive(recording, mapId);
}

void expectArmiesAlike(const std::vector<uint8_t>& recording, int32_t mapId) {
  ASSERT_FALSE(recording.empty()) << "the map was not found";
  const ArmyOutcome serial = playOn(1, recording, mapId);
  const ArmyOutcome threaded = playOn(4, recording, mapId);
  ASSERT_TRUE(serial.error.empty()) << serial.error;
  ASSERT_TRUE(threaded.error.empty()) << threaded.error;
  EXPECT_EQ(serial.roadsSolvedAhead, 0u);
  EXPECT_GT(threaded.roadsTakenAhead, 0u) << "the units took roads solved on the threads";
  expectSameTicks(serial.ticks, threaded.ticks);
}

TEST(RoadSearchThreads, ArmiesMarchingInFormationAcrossTheMapPlayAlike) {
  expectArmiesAlike(ArmyBattle::marchRecording(), ArmyBattle::kMarchMap);
}

TEST(RoadSearchThreads, EveryKindMarchingOnTheOtherSidePlaysAlike) {
  expectArmiesAlike(ArmyBattle::allKindsRecording(), ArmyBattle::kMarchMap);
}

// The heavy fight's first 25 s: two orders of 100 soldiers a side, and crowds
// replanning around the bases.
FightRecording heavyFightStart() {
  // The map table of the build's Resources names the fight's map.
  engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::vector<std::string> saved = files.getSearchPaths();
  files.setSearchPaths({testsupport::buildResources()});
  CFGMap::load(false);
  FightRecording fight = fightRecording(FightPlan::heavy(), BattleLogic::kDefaultStartDelay + 25000);
  files.setSearchPaths(saved);
  return fight;
}

RobotOutcome playFightOn(int threads, const FightRecording& fight) {
  const SearchThreads searching(threads);
  return RobotBattle::playLive(fight.recording, BattleKind(), FightPlan::kMapId, FightPlan::kWest);
}

TEST(RoadSearchThreads, TheHeavyFightsFirstOrdersAndReplansPlayAlike) {
  const FightRecording fight = heavyFightStart();
  ASSERT_TRUE(fight.error.empty()) << fight.error;
  const RobotOutcome serial = playFightOn(1, fight);
  const RobotOutcome threaded = playFightOn(4, fight);
  ASSERT_TRUE(serial.error.empty()) << serial.error;
  ASSERT_TRUE(threaded.error.empty()) << threaded.error;
  EXPECT_EQ(serial.roadsSolvedAhead, 0u);
  // Two orders of 100 soldiers a side, and crowds replanning around the bases.
  EXPECT_GT(threaded.roadsTakenAhead, 400u);
  EXPECT_GT(threaded.sharedBatches, 0u) << "the orders' batches were shared with the pool's threads";
  expectSameTicks(serial.ticks, threaded.ticks);
}

// A system that gives the battle fewer threads than asked: from the first,
// second or third start on, every start fails. The battle plays on the
// threads that started (none: each road searched when asked), to the hashes
// of one thread, and one line says how many it has.
TEST(RoadSearchThreads, ABattleWhoseThreadsCannotAllStartPlaysOnThoseThatDidAlike) {
  const FightRecording fight = heavyFightStart();
  ASSERT_TRUE(fight.error.empty()) << fight.error;
  const RobotOutcome serial = playFightOn(1, fight);
  ASSERT_TRUE(serial.error.empty()) << serial.error;
  for (const int failFrom : {1, 2, 3}) {
    SCOPED_TRACE(failFrom);
    const testsupport::LogCapture log;
    const testsupport::FailingThreadStarts failing(failFrom);
    const RobotOutcome threaded = playFightOn(4, fight);
    ASSERT_TRUE(threaded.error.empty()) << threaded.error;
    EXPECT_EQ(failing.calls(), failFrom);
    const std::string told = "road searches on " + std::to_string(failFrom) + " of 4 threads";
    EXPECT_EQ(log.count(told), 1u) << told;
    if (failFrom == 1) {
      EXPECT_EQ(threaded.roadsSolvedAhead, 0u);
    } else {
      EXPECT_GT(threaded.sharedBatches, 0u) << "the threads that started shared batches";
      EXPECT_GT(threaded.roadsTakenAhead, 0u) << "the units took roads solved ahead";
    }
    expectSameTicks(serial.ticks, threaded.ticks);
  }
}

}  // namespace
