// Stealth detection in crowds: detectors find their candidates through the
// battle's unit index, and every think tick must leave each unit's reveal and
// regain countdowns and its stealth exactly as the rule applied over the whole
// unit list does (worked out here unit by unit, in list order), while units
// move, are born and die between ticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "UnitTestKit.h"
#include "foundation/LogicMath.h"

namespace {

using unittest::BattleFixture;
using unittest::ProbeUnit;

constexpr int32_t kElapsedMs = 100;

struct Stealth {
  int32_t reveal = 0;
  int32_t regain = 0;
  bool stealth = false;
};

class UnitDetectionTest : public BattleFixture {
 protected:
  UnitDetectionTest() {
    tables.addUnit(21001, 100).maxRange = 7;
    tables.addUnit(11003, 100);
    teams[0] = addPlayer(1, 1);
    teams[1] = addPlayer(2, 2);
    teams[2] = addPlayer(3, 1);  // an ally of the first
  }

  engine::Vec2 anyTile() {
    // A crowd of 24 x 24 tiles, a few far off the map (folded onto the same buckets).
    const bool far = rng() % 25 == 0;
    const float spread = far ? 3000.0f : 24.0f;
    const float x = static_cast<float>(rng() % 10000) / 10000.0f * spread - (far ? 1500.0f : 0.0f);
    const float y = static_cast<float>(rng() % 10000) / 10000.0f * spread - (far ? 1500.0f : 0.0f);
    return engine::Vec2(x, y);
  }

  ProbeUnit* bornAnywhere() {
    static const int32_t kClasses[] = {kUnitClassSoldier, kUnitClassSoldier, kUnitClassBuilding, kUnitClassMineral};
    const int32_t unitClass = kClasses[rng() % 4];
    BattlePlayer* owner = rng() % 12 == 0 ? nullptr : teams[rng() % 3];
    ProbeUnit* unit = probe(unitClass == kUnitClassBuilding ? 11003 : 21001, owner, anyTile(), unitClass);
    unit->setFlying(rng() % 3 == 0);
    unit->setStealthFlag(rng() % 2 == 0);
    if (rng() % 4 == 0) {
      static const int32_t kDetection[] = {1, 10, 11, 21};
      unit->getTechnologyEffect().counterStealth = kDetection[rng() % 4];
      unit->getTechnologyEffect().firingRangeMax = static_cast<int16_t>(static_cast<int>(rng() % 18) - 9);
    }
    return unit;
  }

  // The detection rule over the whole list, with each unit's own countdowns
  // run first, in list order, as one think tick does.
  static std::vector<Stealth> expectedAfterTick(const std::vector<LogicUnit*>& list) {
    std::vector<Stealth> model;
    for (const LogicUnit* listed : list) {
      const Unit* unit = Unit::fromLogic(listed);
      model.push_back({unit->getRevealCountdown(), unit->getStealthRegainCountdown(), unit->isStealth()});
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const Unit* unit = Unit::fromLogic(list[i]);
      if (unit->getHp() < 1) continue;
      Stealth& own = model[i];
      if (own.reveal > 0) {
        own.reveal -= kElapsedMs;
        if (own.reveal <= 0) own.stealth = false;
      }
      if (own.regain > 0) {
        own.regain -= kElapsedMs;
        if (own.regain <= 0) own.stealth = true;
      }
      const bool ground = unit->isGroundCounterStealth(), air = unit->isAirCounterStealth();
      if (!ground && !air) continue;
      const int32_t range = unit->getFiringRangeMax();
      for (size_t j = 0; j < list.size(); ++j) {
        const Unit* other = Unit::fromLogic(list[j]);
        if (other == unit) continue;
        if (other->getUnitClass() != kUnitClassSoldier && other->getUnitClass() != kUnitClassBuilding) continue;
        if (other->getPlayer() == nullptr || other->getOwnerTeam() == unit->getOwnerTeam()) continue;
        const engine::Vec2 offset = other->getTile() - unit->getTile();
        const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
        if (logicmath::toInt(distance * 100.0f) > range * 100) continue;
        if (other->isFlying() ? !air : !ground) continue;
        model[j].regain = 20000;
        if (model[j].stealth && model[j].reveal <= 0) model[j].reveal = 5000;
      }
    }
    return model;
  }

  std::mt19937 rng{31};
  BattlePlayer* teams[3] = {nullptr, nullptr, nullptr};
};

TEST_F(UnitDetectionTest, EveryTickRevealsWhatTheRuleOverTheWholeListReveals) {
  beginBattle();
  std::vector<ProbeUnit*> units;
  for (int k = 0; k < 160; ++k) units.push_back(bornAnywhere());
  int revealed = 0, seen = 0;
  for (int tick = 0; tick < 60; ++tick) {
    const std::vector<Stealth> expected = expectedAfterTick(logic->getUnits());
    runFrames(4);
    ASSERT_EQ(logic->getUnits().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      const Unit* unit = Unit::fromLogic(logic->getUnits()[i]);
      ASSERT_EQ(unit->getRevealCountdown(), expected[i].reveal) << "tick " << tick << " unit " << i;
      ASSERT_EQ(unit->getStealthRegainCountdown(), expected[i].regain) << "tick " << tick << " unit " << i;
      ASSERT_EQ(unit->isStealth(), expected[i].stealth) << "tick " << tick << " unit " << i;
      revealed += expected[i].reveal == 5000 ? 1 : 0;
      seen += expected[i].regain == 20000 ? 1 : 0;
    }
    // Between ticks: a fifth of the units move (some far), some are born.
    for (ProbeUnit* unit : units) {
      if (rng() % 5 == 0) unit->setTile(rng() % 10 == 0 ? anyTile() : unit->getTile() + engine::Vec2(1.5f, -0.75f));
    }
    for (int k = 0; k < 3; ++k) units.push_back(bornAnywhere());
  }
  // The crowd really meets its detectors.
  EXPECT_GT(revealed, 15);
  EXPECT_GT(seen, 500);
}

// Targets on and around the rim of each range, in every direction: the squared
// distance decides only far from the rim, the range test near it.
TEST_F(UnitDetectionTest, TargetsAroundTheRimAreSeenAsTheRangeTestSees) {
  beginBattle();
  static const float kOffsets[] = {-0.6f,  -0.5f,   -0.49f, -0.01f, -0.001f, 0.0f,  0.004f, 0.0099f,
                                   0.01f,  0.0101f, 0.011f, 0.3f,   0.49f,   0.5f,  0.51f,  0.7f};
  static const engine::Vec2 kDirections[] = {{1.0f, 0.0f}, {0.0f, -1.0f}, {0.6f, 0.8f}, {-0.8f, 0.6f}};
  // Negative to wide ranges, each detector far from the others' targets.
  float across = 40.0f;
  for (const int16_t rangeBonus : {-9, -7, -6, -3, 0, 5}) {
    const engine::Vec2 centre(across, 40.0f);
    across += 40.0f;
    ProbeUnit* detector = probe(21001, teams[0], centre);
    detector->getTechnologyEffect().counterStealth = 21;
    detector->getTechnologyEffect().firingRangeMax = rangeBonus;
    const float range = static_cast<float>(detector->getFiringRangeMax());
    for (const engine::Vec2& direction : kDirections) {
      for (const float offset : kOffsets) {
        const float distance = std::max(0.0f, range + offset);
        probe(21001, teams[1], centre + direction * distance)->setStealthFlag(true);
      }
    }
  }
  const std::vector<Stealth> expected = expectedAfterTick(logic->getUnits());
  runFrames(4);
  int seen = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    const Unit* unit = Unit::fromLogic(logic->getUnits()[i]);
    ASSERT_EQ(unit->getStealthRegainCountdown(), expected[i].regain) << "unit " << i << " at " << unit->getTile().x
                                                                    << ", " << unit->getTile().y;
    ASSERT_EQ(unit->getRevealCountdown(), expected[i].reveal) << "unit " << i;
    // Targets listed after their detector count their own frame down after it saw them.
    seen += expected[i].regain >= 20000 - kElapsedMs ? 1 : 0;
  }
  EXPECT_GT(seen, 60);
}

}  // namespace
