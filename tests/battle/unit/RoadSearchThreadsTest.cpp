// Battles with group orders play to the same state hash at every think tick
// whether their roads are searched when asked or solved ahead on four road
// search threads, and the threads do solve the roads the units take.
// ThreadSanitizer runs these battles too (scripts/ci-steps).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArmyBattle.h"
#include "battle/logic/BattleLogic.h"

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

ArmyOutcome playOn(int threads, const std::vector<uint8_t>& recording, int32_t mapId) {
  const SearchThreads searching(threads);
  return ArmyBattle::playLive(recording, mapId);
}

void expectSameOnOneAndFourThreads(const std::vector<uint8_t>& recording, int32_t mapId) {
  ASSERT_FALSE(recording.empty()) << "the map was not found";
  const ArmyOutcome serial = playOn(1, recording, mapId);
  const ArmyOutcome threaded = playOn(4, recording, mapId);
  ASSERT_TRUE(serial.error.empty()) << serial.error;
  ASSERT_TRUE(threaded.error.empty()) << threaded.error;
  EXPECT_EQ(serial.roadsSolvedAhead, 0u);
  EXPECT_GT(threaded.roadsTakenAhead, 0u) << "the units took roads solved on the threads";
  ASSERT_EQ(serial.ticks.size(), threaded.ticks.size());
  ASSERT_GT(serial.ticks.size(), 100u);
  for (size_t i = 0; i < serial.ticks.size(); ++i) {
    ASSERT_EQ(serial.ticks[i].hash, threaded.ticks[i].hash) << "first divergence at " << serial.ticks[i].logicTime;
  }
}

TEST(RoadSearchThreads, ArmiesMarchingInFormationAcrossTheMapPlayAlike) {
  expectSameOnOneAndFourThreads(ArmyBattle::marchRecording(), ArmyBattle::kMarchMap);
}

TEST(RoadSearchThreads, ArmiesFightingToTheLastUnitPlayAlike) {
  expectSameOnOneAndFourThreads(ArmyBattle::recording(), ArmyBattle::kArmyMap);
}

}  // namespace
