// Two armies on the test ground fight to the last unit, and the battle is the
// same at every think tick on a second run and in its replay. The same battle
// is compared between compilers and processors by the hash check.
#include <gtest/gtest.h>

#include <vector>

#include "ArmyBattle.h"
#include "battle/unit/Unit.h"
#include "foundation/MergeSort.h"

namespace {

TEST(ArmyBattle, TwoArmiesFightToTheLastUnitAlikeLiveTwiceAndInTheReplay) {
  const std::vector<uint8_t> recording = ArmyBattle::recording();
  const ArmyOutcome first = ArmyBattle::playLive(recording);
  ASSERT_TRUE(first.error.empty()) << first.error;
  ASSERT_EQ(first.ticks.size(), 815u);  // 90 s less the start delay, one per 100 ms
  EXPECT_TRUE(first.soldiersLeft[0] == 0 || first.soldiersLeft[1] == 0)
      << first.soldiersLeft[0] << " and " << first.soldiersLeft[1] << " soldiers left";
  EXPECT_GT(first.soldiersLeft[0] + first.soldiersLeft[1], 0) << "one army is left standing";
  EXPECT_GE(first.kills, 6);
  EXPECT_GT(first.shots, first.kills);

  const ArmyOutcome second = ArmyBattle::playLive(recording);
  const ArmyOutcome replayed = ArmyBattle::playReplay(recording);
  ASSERT_TRUE(replayed.error.empty()) << replayed.error;
  ASSERT_EQ(second.ticks.size(), first.ticks.size());
  ASSERT_EQ(replayed.ticks.size(), first.ticks.size());
  for (size_t i = 0; i < first.ticks.size(); ++i) {
    ASSERT_EQ(second.ticks[i].hash, first.ticks[i].hash) << "second run, logic time " << first.ticks[i].logicTime;
    ASSERT_EQ(replayed.ticks[i].hash, first.ticks[i].hash) << "replay, logic time " << first.ticks[i].logicTime;
  }
  EXPECT_EQ(replayed.soldiersLeft[0], first.soldiersLeft[0]);
  EXPECT_EQ(replayed.soldiersLeft[1], first.soldiersLeft[1]);
  int changes = 0;
  for (size_t i = 1; i < first.ticks.size(); ++i) changes += first.ticks[i].hash != first.ticks[i - 1].hash ? 1 : 0;
  EXPECT_GT(changes, 700);
}

// The standing-tile order is not transitive: within 1.6 of the target the
// nearer tile goes first, beyond it the farther from the target. For three
// such tiles that precede each other in a circle, only the merge order fixes
// the answer; the battle's stable merge sort always gives the same one.
TEST(ArmyBattle, TheStandingTileOrderIsFixedByTheMergeWhereItIsNotTransitive) {
  using Record = Unit::TileWithDistance;
  const Record a{engine::Vec2(1.5f, 0.5f), 0.0f, 1.0f};
  const Record b{engine::Vec2(2.5f, 0.5f), 1.5f, 2.0f};
  const Record c{engine::Vec2(3.5f, 0.5f), 3.0f, 3.0f};
  ASSERT_TRUE(Unit::tileDistanceCompare(a, b));
  ASSERT_TRUE(Unit::tileDistanceCompare(b, c));
  ASSERT_TRUE(Unit::tileDistanceCompare(c, a));
  struct Row {
    std::vector<Record> input;
    engine::Vec2 first;
  } rows[] = {
      {{a, b, c}, c.tile},
      {{b, c, a}, a.tile},
      {{c, a, b}, b.tile},
  };
  std::vector<Record> scratch;
  int rotation = 0;
  for (Row& row : rows) {
    stableMergeSort(row.input, &Unit::tileDistanceCompare, scratch);
    EXPECT_EQ(row.input.front().tile, row.first) << "rotation " << rotation++;
  }
  // And on the test ground: a rocket carrier's standing tile beside a depot.
  EXPECT_EQ(ArmyBattle::standingTile(), engine::Vec2(11.5f, 13.5f));
}

}  // namespace
