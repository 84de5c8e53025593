// The same scripted battle run twice gives the same state hash at every think
// tick, and the hash notices a change in any part of the logic state it covers.
#include <gtest/gtest.h>

#include <vector>

#include "LogicTestKit.h"
#include "MapBattle.h"
#include "ScriptedBattle.h"
#include "UnitBattle.h"
#include "battle/logic/BattleStateHash.h"

namespace logictest {
namespace {

// Checks that the battle logic is reproducible by running whole battles twice and comparing the
// recorded tick hashes one by one. The loops use ASSERT, so the first tick that differs ends the
// test and names its logic time. Counting how often the hash moves keeps a frozen battle, whose
// hashes would match trivially, from passing. The fixture tests further down look at a single
// battle instead: which changes must move its hash and which must not.
TEST(DeterminismTest, TheSameScriptGivesTheSameHashAtEveryTick) {
  const std::vector<TickHash> first = ScriptedBattle::run(30000);
  const std::vector<TickHash> second = ScriptedBattle::run(30000);
  ASSERT_EQ(first.size(), second.size());
  ASSERT_GT(first.size(), 250u);  // 30 s minus the start delay, one per 100 ms
  for (size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(first[i].logicTime, second[i].logicTime) << "tick " << i;
    ASSERT_EQ(first[i].hash, second[i].hash) << "first divergence at logic time " << first[i].logicTime;
  }
  // The battle is not standing still: the hash moves from tick to tick.
  int changes = 0;
  for (size_t i = 1; i < first.size(); ++i) changes += first[i].hash != first[i - 1].hash ? 1 : 0;
  EXPECT_GT(changes, static_cast<int>(first.size()) / 2);
}

TEST(DeterminismTest, RealUnitsGiveTheSameHashesTwiceAndMove) {
  const std::vector<TickHash> first = UnitBattle::run(12000);
  const std::vector<TickHash> second = UnitBattle::run(12000);
  // One hash per 100 ms gives 12000 / 100 = 120, which leaves 119 neighbouring pairs for the count
  // below.
  ASSERT_EQ(first.size(), 120u);
  for (size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(first[i].hash, second[i].hash) << "first divergence at logic time " << first[i].logicTime;
  }
  int changes = 0;
  for (size_t i = 1; i < first.size(); ++i) changes += first[i].hash != first[i - 1].hash ? 1 : 0;
  EXPECT_GT(changes, 100);
}

TEST(DeterminismTest, TheMeshBattleRebuildsNarrowsWalksAndRepeatsItsHashes) {
  MapBattleCoverage coverage;
  const std::vector<TickHash> first = MapBattle::run(60000, &coverage);
  const std::vector<TickHash> second = MapBattle::run(60000);
  ASSERT_EQ(first.size(), 600u);
  for (size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(first[i].hash, second[i].hash) << "first divergence at time " << first[i].logicTime;
  }
  // 120 rebuilds in 60000 ms is one per 500 ms on average, or one for every fifth hash.
  EXPECT_EQ(coverage.rebuilds, 120);
  EXPECT_GT(coverage.narrowedRegions, 0) << "the narrower retry is part of the comparison";
  EXPECT_GT(coverage.roads, 0);
}

class StateHashTest : public LogicFixture {};

TEST_F(StateHashTest, EveryPartOfTheLogicStateChangesTheHash) {
  BattlePlayer* player = makePlayer(5, 1);
  FakeUnit& unit = makeUnit(10001, 22001, kUnitClassSoldier, player);
  logic->addUnit(&unit);
  const uint64_t base = BattleStateHash::compute(*logic);
  // Hashing must not disturb the state: with this equality, a difference found below comes from
  // the change and not from computing twice.
  EXPECT_EQ(BattleStateHash::compute(*logic), base);

  const std::vector<std::function<void()>> changes = {
      [&] { logic->runOneFrame(); },
      [&] { player->addGold(1, false); },
      [&] { player->addPopulation(1); },
      [&] { unit.hp -= 1; },
      [&] { unit.tile.x = 0.5f; },
      [&] { unit.fightStatus = kFightHold; },
      [&] { logic->getOnlyUnitId(); },
      [&] { logic->addLocalCommand(command(kActionHold, 0, 500, 5)); },
      [&] { logic->msgExecute(command(kActionPause, 0, 0)); },
  };
  uint64_t previous = base;
  for (size_t i = 0; i < changes.size(); ++i) {
    changes[i]();
    const uint64_t now = BattleStateHash::compute(*logic);
    // The changes pile up on one battle, so each hash is compared with the one just before it.
    // Compared with base, a change that goes unnoticed would be hidden by the earlier ones.
    EXPECT_NE(now, previous) << "change " << i;
    previous = now;
  }
}

TEST_F(StateHashTest, WhatMayDifferBetweenClientsDoesNotChangeTheHash) {
  makePlayer(5, 1);
  const uint64_t base = BattleStateHash::compute(*logic);
  logic->setServerTime(4000);                             // echoes arrive at different moments
  logic->addServerCommand(command(kActionHold, 1, 900));  // still waiting in the queue
  logic->setScene(&scene);
  // Banks 1 ms, less than the 25 ms a frame needs, so no frame runs and only the accumulator
  // differs.
  logic->update(0.001f);
  EXPECT_EQ(BattleStateHash::compute(*logic), base);
}

}  // namespace
}  // namespace logictest
