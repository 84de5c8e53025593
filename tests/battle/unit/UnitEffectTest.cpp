// Unit effects: flags, counting down on think ticks, stacking of one type,
// the low-health shield, death, and the pictures shown only with a scene.
#include <gtest/gtest.h>

#include "UnitTestKit.h"
#include "battle/unit/InvincibleEffect.h"
#include "battle/unit/InvincibleUnAniEffect.h"
#include "battle/unit/ParalyzeEffect.h"
#include "battle/unit/UnitEffect.h"

namespace {

using unittest::BattleFixture;
using unittest::LayerScene;
using unittest::ProbeUnit;

// Probe units from a row of 1000 hit points are given timed effects, and the battle is stepped by
// think ticks to see what the effects do and when they end. An effect takes hold inside
// gainEffect, before any tick, and then loses 100 ms in each think tick. While it lasts it shows
// in the unit's effect info as shielded or disabled. It leaves the unit's list when its time is
// used up or when the unit dies, and its flag goes with it.
class UnitEffectTest : public BattleFixture {
 protected:
  UnitEffectTest() {
    tables.addUnit(21001, 1000).groundBulletId = 0;
    owner = addPlayer(7, 1);
    beginBattle();
  }
  // Runs frames until the next think tick has run.
  void thinkTick() { runFrames(4); }

  BattlePlayer* owner = nullptr;
};

TEST_F(UnitEffectTest, ParalysisEndsInTheThirtiethThinkTick) {
  ProbeUnit* unit = probe(21001, owner, engine::Vec2(5.0f, 5.0f));
  ASSERT_TRUE(unit->canMove());
  // The unit gets a walking status and a waypoint first, so that the stop on entering has
  // something to undo.
  unit->setUnitStatus(kUnitStatusMove);
  unit->getWaypoints().push_back(engine::Vec2(1.0f, 1.0f));
  unit->gainEffect(ParalyzeEffect::create(3000));
  // Entering stops the unit where it is.
  EXPECT_EQ(unit->getUnitStatus(), kUnitStatusStand);
  EXPECT_TRUE(unit->getWaypoints().empty());
  // 3000 ms at 100 ms a tick: after 29 ticks 100 ms are left and the unit is still held, and the
  // 30th brings it to 0 and frees it within that same tick.
  for (int tick = 1; tick <= 29; ++tick) {
    thinkTick();
    ASSERT_FALSE(unit->canMove()) << "tick " << tick;
    ASSERT_TRUE(unit->haveEffect(UnitEffect::kParalyze)) << "tick " << tick;
  }
  thinkTick();
  EXPECT_FALSE(unit->haveEffect(UnitEffect::kParalyze));
  EXPECT_FALSE(unit->getEffectInfo().disabled);
  EXPECT_TRUE(unit->canMove());
}

TEST_F(UnitEffectTest, ANewerEffectOfOneTypeOnlyExtendsTheOlder) {
  ProbeUnit* unit = probe(21001, owner, engine::Vec2(5.0f, 5.0f));
  InvincibleEffect* first = InvincibleEffect::create(5000);
  unit->gainEffect(first);
  unit->gainEffect(InvincibleEffect::create(2000));
  ASSERT_EQ(unit->getMutableEffectList().size(), 1u);
  EXPECT_EQ(first->getDuration(), 5000);
  // Durations of one type are compared, not added: 2000 against 5000 left 5000, and 8000 now gives
  // 8000, held by the first object while the list stays at one entry.
  unit->gainEffect(InvincibleEffect::create(8000));
  ASSERT_EQ(unit->getMutableEffectList().size(), 1u);
  EXPECT_EQ(unit->getMutableEffectList().front(), first);
  EXPECT_EQ(first->getDuration(), 8000);
  // The same effect twice changes nothing; another type is added.
  unit->gainEffect(first);
  unit->gainEffect(ParalyzeEffect::create(1000));
  EXPECT_EQ(unit->getMutableEffectList().size(), 2u);
  EXPECT_EQ(first->getInfluence(), 0);
  EXPECT_EQ(unit->getMutableEffectList().back()->getInfluence(), 1);
}

TEST_F(UnitEffectTest, ShieldKeepsExpectedHitPointsAndEndsOnTime) {
  ProbeUnit* unit = probe(21001, owner, engine::Vec2(5.0f, 5.0f));
  unit->gainEffect(InvincibleEffect::create(250));
  EXPECT_TRUE(unit->getEffectInfo().shielded);
  // Far below the 1000 of the row, so that the reset by the shield is visible.
  unit->setExpectHp(10);
  thinkTick();
  EXPECT_EQ(unit->getExpectHp(), 1000);  // reset every think tick
  EXPECT_TRUE(unit->getEffectInfo().shielded);
  // 250 ms is no multiple of a tick: it runs 150, 50, -50, so the shield ends in the third tick.
  thinkTick();
  thinkTick();
  EXPECT_FALSE(unit->getEffectInfo().shielded);
  EXPECT_FALSE(unit->haveEffect(UnitEffect::kInvincible));
}

TEST_F(UnitEffectTest, LowHealthShieldSwitchesOnAtAFifthOfTheHitPoints) {
  ProbeUnit* unit = probe(21001, owner, engine::Vec2(5.0f, 5.0f));
  // Long enough, at 37000 ticks, that the effect cannot run out during this test.
  unit->gainEffect(InvincibleUnAniEffect::create(3700000));
  unit->setHp(250);
  thinkTick();
  EXPECT_FALSE(unit->getEffectInfo().shielded);
  // 200 of 1000 is exactly a fifth, so the limit itself counts as low health; 250 was still above
  // it.
  unit->setHp(200);
  EXPECT_FALSE(unit->getEffectInfo().shielded);  // only the next think tick looks
  thinkTick();
  EXPECT_TRUE(unit->getEffectInfo().shielded);
  unit->setHp(900);
  thinkTick();
  EXPECT_TRUE(unit->getEffectInfo().shielded);  // for the rest of the effect
  EXPECT_TRUE(unit->haveEffect(UnitEffect::kInvincibleUnAni));
}

TEST_F(UnitEffectTest, DeathEndsEveryEffectThroughItsExit) {
  ProbeUnit* unit = probe(21001, owner, engine::Vec2(5.0f, 5.0f));
  unit->gainEffect(InvincibleEffect::create(5000));
  unit->gainEffect(ParalyzeEffect::create(5000));
  unit->setHp(0);
  // No think tick runs here and both effects have 5000 ms left, so only onDie can have emptied the
  // list and cleared the flags.
  unit->onDie(nullptr, nullptr);
  EXPECT_TRUE(unit->getMutableEffectList().empty());
  EXPECT_FALSE(unit->getEffectInfo().shielded);
  EXPECT_FALSE(unit->getEffectInfo().disabled);
}

TEST_F(UnitEffectTest, CloneCarriesTheRemainingDuration) {
  ProbeUnit* unit = probe(21001, owner, engine::Vec2(5.0f, 5.0f));
  ParalyzeEffect* effect = ParalyzeEffect::create(1000);
  unit->gainEffect(effect);
  thinkTick();
  UnitEffect* copy = effect->clone();
  EXPECT_EQ(copy->getType(), UnitEffect::kParalyze);
  // 1000 less one tick of 100: the copy takes what is left, not the duration the effect was
  // created with.
  EXPECT_EQ(copy->getDuration(), 900);
}

TEST_F(UnitEffectTest, PicturesAppearOnlyWithASceneAndNotWhileHeadless) {
  // This unit gains its effect before any scene is set, which is what keeps it without a picture.
  ProbeUnit* headless = probe(21001, owner, engine::Vec2(5.0f, 5.0f));
  InvincibleEffect* unseen = InvincibleEffect::create(600);
  headless->gainEffect(unseen);
  EXPECT_FALSE(unseen->hasSprite());
  EXPECT_EQ(headless->getChildrenCount(), 0u);

  LayerScene scene;
  logic->setScene(&scene);
  ProbeUnit* shown = probe(21001, owner, engine::Vec2(6.0f, 6.0f));
  InvincibleEffect* shield = InvincibleEffect::create(600);
  ParalyzeEffect* paralysis = ParalyzeEffect::create(600);
  shown->gainEffect(shield);
  shown->gainEffect(paralysis);
  EXPECT_TRUE(shield->hasSprite());
  EXPECT_TRUE(paralysis->hasSprite());
  EXPECT_EQ(shown->getChildrenCount(), 2u);
  // A longer shield on top extends the first one and shows no second picture.
  shown->gainEffect(InvincibleEffect::create(600));
  EXPECT_EQ(shown->getChildrenCount(), 2u);
  // Logic is the same with and without pictures: both end on the same tick.
  for (int tick = 0; tick < 6; ++tick) thinkTick();
  // No tick ran between the gains of 600 ms, so six ticks end them all, on both units, and the
  // pictures leave with their effects.
  EXPECT_EQ(shown->getChildrenCount(), 0u);
  EXPECT_FALSE(shown->getEffectInfo().shielded);
  EXPECT_FALSE(headless->getEffectInfo().shielded);
  // The scene is a local of this test while the logic belongs to the fixture and outlives it, so
  // the pointer must be dropped before the scene goes out of scope.
  logic->setScene(nullptr);
}

}  // namespace
