// The unit index answers what a walk of the unit list would: the first unit
// with an id, every entry with an id in list order, and around a place every
// unit within the range on both axes (and some farther), in list order,
// through births, deaths, moves, id changes and units listed twice; the
// logic's choosers built on it choose exactly what the walk over the list
// chose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <random>
#include <vector>

#include "LogicTestKit.h"
#include "battle/logic/UnitIndex.h"

namespace logictest {
namespace {

using engine::Vec2;

float coordinate(std::mt19937& rng) {
  const uint32_t kind = rng() % 20;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  if (kind == 0) return nan;
  if (kind == 1) return std::numeric_limits<float>::infinity();
  if (kind == 2) return 5.0e5f;  // beyond the grid's reach
  // Mostly a crowd in a few dozen tiles, some far off (folded onto the same buckets).
  const float spread = kind < 16 ? 40.0f : 2000.0f;
  return static_cast<float>(rng() % 100000) / 100000.0f * spread - spread / 2;
}

// Every unit whose tile is within the range on both axes is answered, and
// the answer is a subsequence of the list.
void expectNearIsCovering(const std::vector<FakeUnit*>& list, const Vec2& centre, float range,
                          const std::vector<LogicUnit*>& answer) {
  size_t at = 0;
  for (LogicUnit* unit : answer) {
    while (at < list.size() && list[at] != unit) ++at;
    ASSERT_LT(at, list.size()) << "an answer out of list order or not listed";
    ++at;
  }
  for (const FakeUnit* unit : list) {
    const Vec2 tile = unit->tile;
    const bool inBox = std::fabs(tile.x - centre.x) <= range && std::fabs(tile.y - centre.y) <= range;
    const bool noPlace = !std::isfinite(tile.x) || !std::isfinite(tile.y) || std::fabs(tile.x) > 1e5f ||
                         std::fabs(tile.y) > 1e5f;
    if (inBox || noPlace) {
      EXPECT_NE(std::find(answer.begin(), answer.end(), unit), answer.end())
          << "unit at " << tile.x << ", " << tile.y << " missing near " << centre.x << ", " << centre.y << " range "
          << range;
    }
  }
}

TEST(UnitIndexTest, AnswersAsAWalkOfTheListThroughEveryChange) {
  std::mt19937 rng(2024);
  std::deque<FakeUnit> pool;
  for (int k = 0; k < 120; ++k) pool.emplace_back(static_cast<int32_t>(k % 40), 22001, kUnitClassSoldier, nullptr);
  UnitIndex index;
  std::vector<FakeUnit*> list;  // the model: the unit list itself
  std::vector<LogicUnit*> near;
  std::vector<UnitIndex::Entry> withId;
  int bounds = 0;
  for (int step = 0; step < 4000; ++step) {
    const uint32_t action = rng() % 10;
    FakeUnit& unit = pool[rng() % pool.size()];
    if (action < 3) {
      // Listed again now and then: a unit may hold two entries.
      if (std::count(list.begin(), list.end(), &unit) == 0 || rng() % 8 == 0) {
        unit.tile = Vec2(coordinate(rng), coordinate(rng));
        list.push_back(&unit);
        index.add(&unit);
      }
    } else if (action < 5 && !list.empty()) {
      FakeUnit* gone = list[rng() % list.size()];
      list.erase(std::find(list.begin(), list.end(), gone));
      index.remove(gone);
    } else if (action < 7) {
      unit.tile = Vec2(coordinate(rng), coordinate(rng));
      index.tileChanged(&unit);
    } else if (action < 8) {
      unit.setUnitId(static_cast<int32_t>(rng() % 40));
      index.idChanged(&unit);
    } else {
      const int32_t id = static_cast<int32_t>(rng() % 42);
      const auto first =
          std::find_if(list.begin(), list.end(), [id](const FakeUnit* u) { return u->getUnitId() == id; });
      ASSERT_EQ(index.firstWithId(id), first == list.end() ? nullptr : *first) << "step " << step;
      index.allWithId(id, withId);
      std::vector<LogicUnit*> expected;
      for (FakeUnit* listed : list) {
        if (listed->getUnitId() == id) expected.push_back(listed);
      }
      std::vector<LogicUnit*> answered;
      for (size_t k = 0; k < withId.size(); ++k) {
        answered.push_back(withId[k].second);
        if (k > 0) {
          EXPECT_LT(withId[k - 1].first, withId[k].first);
        }
      }
      ASSERT_EQ(answered, expected) << "step " << step;

      const Vec2 centre(coordinate(rng), coordinate(rng));
      const float range = static_cast<float>(static_cast<int>(rng() % 40) - 4);  // some negative
      const bool bounded = index.gatherNear(centre, range, near);
      const bool centreInReach = std::fabs(centre.x) <= 1e5f && std::fabs(centre.y) <= 1e5f;
      ASSERT_EQ(bounded, centreInReach);
      if (bounded) {
        expectNearIsCovering(list, centre, range, near);
        ++bounds;
      } else {
        EXPECT_TRUE(near.empty());
      }
    }
  }
  EXPECT_GT(bounds, 200);
  index.clear();
  EXPECT_EQ(index.firstWithId(1), nullptr);
  // Cleared units can be listed again, in another battle.
  index.add(&pool.front());
  EXPECT_EQ(index.firstWithId(pool.front().getUnitId()), &pool.front());
  index.clear();
}

TEST(UnitIndexTest, AWideRangeTakesEveryBucketOnce) {
  std::deque<FakeUnit> pool;
  UnitIndex index;
  std::vector<LogicUnit*> list;
  for (int k = 0; k < 300; ++k) {
    pool.emplace_back(k, 22001, kUnitClassSoldier, nullptr);
    pool.back().tile = Vec2(static_cast<float>(k * 7 % 900), static_cast<float>(k * 13 % 700));
    list.push_back(&pool.back());
    index.add(&pool.back());
  }
  std::vector<LogicUnit*> near;
  ASSERT_TRUE(index.gatherNear(Vec2(450, 350), 32767.0f, near));
  EXPECT_EQ(near, list);
  index.clear();
}

// The walk the choosers made over the unit list, kept here as the reference.
std::vector<LogicUnit*> chosenByWalk(const std::vector<LogicUnit*>& list, std::vector<int32_t> ids, bool selectedOnly) {
  std::vector<LogicUnit*> chosen;
  for (LogicUnit* unit : list) {
    if (ids.empty()) break;
    const int32_t unitClass = unit->getUnitClass();
    const bool eligible =
        !selectedOnly || ((unitClass == kUnitClassSoldier || unitClass == kUnitClassBuilding) && unit->getHp() > 0);
    if (!eligible) continue;
    const auto named = std::find(ids.begin(), ids.end(), unit->getUnitId());
    if (named == ids.end()) continue;
    ids.erase(named);
    chosen.push_back(unit);
  }
  return chosen;
}

class UnitChooserTest : public LogicFixture {};

TEST_F(UnitChooserTest, ChoosersChooseWhatTheWalkOverTheListChose) {
  std::mt19937 rng(99);
  const int32_t classes[] = {kUnitClassSoldier, kUnitClassBuilding, kUnitClassMineral, kUnitClassDecor};
  // Few ids for many units: duplicates, dead and ineligible units under one id.
  for (int k = 0; k < 60; ++k) {
    FakeUnit& unit = makeUnit(static_cast<int32_t>(10000 + rng() % 25), 22001, classes[rng() % 4]);
    unit.hp = rng() % 4 == 0 ? 0 : 50;
    logic->addUnit(&unit);
    if (k % 17 == 0) logic->addUnit(&unit);  // listed twice
  }
  for (int round = 0; round < 300; ++round) {
    std::vector<int32_t> ids;
    const size_t count = rng() % 12;
    for (size_t i = 0; i < count; ++i) ids.push_back(static_cast<int32_t>(10000 + rng() % 28));
    EXPECT_EQ(logic->chooseUnitSelected(ids), chosenByWalk(logic->getUnits(), ids, true)) << "round " << round;
    EXPECT_EQ(logic->chooseUnitsById(ids), chosenByWalk(logic->getUnits(), ids, false)) << "round " << round;
  }
}

}  // namespace
}  // namespace logictest
