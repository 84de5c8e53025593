// The battle's state hash covers the units' own state: the same births,
// actions and effects give the same hashes every run, and a change to any of
// them shows in the hash.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "UnitTestKit.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/logic/StateHasher.h"
#include "battle/unit/InvincibleEffect.h"
#include "battle/unit/ParalyzeEffect.h"
#include "battle/unit/UnitMove.h"
#include "battle/unit/UnitSequence.h"
#include "battle/unit/UnitTurn.h"

namespace {

using unittest::BattleFixture;

// What a script may change in one run, to show that the hash notices.
struct Variation {
  float moveX = 300.0f;
  int32_t shieldMs = 2000;
  int16_t turnTo = 9;
};

class UnitStateHashTest : public BattleFixture {
 protected:
  UnitStateHashTest() {
    tables.addUnit(21001, 125);
    tables.addUnit(22001, 450);
    tables.addUnit(11003, 1500);
  }

  // Births, actions and effects on a fresh battle; the hash of every think tick.
  std::vector<uint64_t> run(const Variation& variation, bool withScene = false) {
    unittest::LayerScene scene;
    logic = std::make_unique<BattleLogic>();
    logic->setServices(&services);
    if (withScene) logic->setScene(&scene);
    manager()->setBattleLogic(logic.get());
    BattlePlayer* red = addPlayer(1, 1);
    BattlePlayer* blue = addPlayer(2, 2);
    std::vector<uint64_t> hashes;
    logic->setThinkTickListener([&hashes](const BattleLogic& battle) { hashes.push_back(BattleStateHash::compute(battle)); });
    logic->setStartDelay(0);
    Unit* rifle = born(21001, red, engine::Vec2(4.0f, 4.0f));
    Unit* tank = born(22001, blue, engine::Vec2(9.0f, 4.0f));
    // A building on each side keeps the battle going.
    born(11003, red, engine::Vec2(2.0f, 8.0f));
    born(11003, blue, engine::Vec2(16.0f, 8.0f));
    runFrames(8);
    rifle->runBattleAction(UnitSequence::create({UnitMove::create(0.5f, engine::Vec2(variation.moveX, 120.0f)),
                                                 UnitMove::create(0.25f, engine::Vec2(0.0f, 0.0f))}));
    tank->runBattleAction(UnitTurn::create(UnitTurn::BOTH, 6, variation.turnTo, 24.0f, true, true));
    rifle->gainEffect(InvincibleEffect::create(variation.shieldMs));
    runFrames(12);
    tank->gainEffect(ParalyzeEffect::create(1500));
    rifle->setTarget(tank, 0);
    born(21001, blue, engine::Vec2(12.0f, 12.0f));
    runFrames(80);
    rifle->setTarget(static_cast<LogicUnit*>(nullptr), 0);
    manager()->setBattleLogic(nullptr);
    logic.reset();
    engine::AutoreleasePool::getInstance().drain();
    return hashes;
  }
};

TEST_F(UnitStateHashTest, TheSameSequenceTwiceGivesTheSameHashes) {
  const std::vector<uint64_t> first = run(Variation());
  const std::vector<uint64_t> second = run(Variation());
  ASSERT_EQ(first.size(), 25u);
  EXPECT_EQ(first, second);
}

TEST_F(UnitStateHashTest, TheSceneChangesNothingOfTheHashes) {
  // With a scene the units are placed on layers and the effects show their
  // pictures; none of it is battle state.
  EXPECT_EQ(run(Variation(), true), run(Variation(), false));
}

TEST_F(UnitStateHashTest, EveryChangedStepShowsInTheHash) {
  const std::vector<uint64_t> base = run(Variation());
  Variation movedElsewhere;
  movedElsewhere.moveX = 301.0f;
  Variation shorterShield;
  shorterShield.shieldMs = 1900;
  Variation otherTurn;
  otherTurn.turnTo = 10;
  for (const Variation& variation : {movedElsewhere, shorterShield, otherTurn}) {
    const std::vector<uint64_t> changed = run(variation);
    ASSERT_EQ(changed.size(), base.size());
    EXPECT_EQ(changed.front(), base.front());  // before the change
    EXPECT_NE(changed, base);
  }
}

TEST_F(UnitStateHashTest, AUnitHashesItsIdentityAsTheLogicsDefaultDoes) {
  // Units answer hashUnitState from their fields; it must add what the
  // default adds through the getters, owned or not, every kind of unit.
  logic = std::make_unique<BattleLogic>();
  logic->setServices(&services);
  manager()->setBattleLogic(logic.get());
  BattlePlayer* red = addPlayer(1, 1);
  logic->setStartDelay(0);
  std::vector<Unit*> units = {born(21001, red, engine::Vec2(4.0f, 4.0f)), born(22001, red, engine::Vec2(9.0f, 4.0f)),
                              born(11003, red, engine::Vec2(2.0f, 8.0f)), born(21001, nullptr, engine::Vec2(6.0f, 6.0f))};
  runFrames(8);
  units[0]->setHp(77);
  for (const Unit* unit : units) {
    ASSERT_NE(unit, nullptr);
    StateHasher direct;
    unit->hashUnitState(direct);
    StateHasher byGetters;
    unit->LogicUnit::hashUnitState(byGetters);
    EXPECT_EQ(direct.value(), byGetters.value()) << "unit type " << unit->getUnitType();
  }
  manager()->setBattleLogic(nullptr);
  logic.reset();
  engine::AutoreleasePool::getInstance().drain();
}

}  // namespace
