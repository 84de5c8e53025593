// The stealth units: the mirage tank and the stealth fighter are born
// stealthed and cannot be targeted; their first shot reveals them and they
// hide again 20 s after their last attack; an enemy detector reveals them
// after 5 s; a dead one never changes; what a viewer sees of them (fades,
// hit-point bars, the disguise) depends on the viewer's team only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatTestKit.h"
#include "battle/unit/HPBar.h"
#include "battle/unit/MirageTank.h"
#include "battle/unit/Soldier.h"
#include "battle/unit/StealthFighter.h"
#include "battle/unit/UnitAction.h"
#include "info/SettingInfo.h"
#include "support/PictureFrames.h"

namespace combattest {
namespace {

using engine::Vec2;

constexpr UnitType kMirage = unittype::kMirageTank;
constexpr UnitType kFighter = unittype::kStealthFighter;
// Detection of the technology bonus: the units digit sees ground units, the tens digit fliers.
constexpr int32_t kSeesGround = 1;
constexpr int32_t kSeesAir = 10;

class StealthFixture : public CombatFixture {
 protected:
  void SetUp() override {
    gunRow();
    soldierRow(kMirage);
    soldierRow(kFighter).moveType = kMoveAir;
    soldierRow(kRifleman);
    runTicks(1);  // the battle has begun
  }
  // A unit that stays where it is: it fires only when ordered to.
  Unit* holding(UnitType type, BattlePlayer* owner, const Vec2& tile) {
    Unit* unit = born(type, owner, tile);
    unit->setFightStatus(kFightHold);
    return unit;
  }
  // A target that neither fires nor walks.
  Unit* victim(BattlePlayer* owner, const Vec2& tile, int hp) {
    Unit* unit = born(kRifleman, owner, tile);
    unit->setHp(hp);
    unit->setFightStatus(kFightHold);
    unit->getMutableEffectInfo().disabled = true;
    return unit;
  }
};

class StealthKinds : public StealthFixture, public ::testing::WithParamInterface<UnitType> {};

INSTANTIATE_TEST_SUITE_P(MirageTankAndStealthFighter, StealthKinds, ::testing::Values(kMirage, kFighter),
                         [](const ::testing::TestParamInfo<UnitType>& info) {
                           return std::string(info.param == kMirage ? "MirageTank" : "StealthFighter");
                         });

TEST_P(StealthKinds, BornStealthedNobodyTargetsIt) {
  Unit* stealthy = born(GetParam(), east, Vec2(10.5f, 10.5f));
  ASSERT_TRUE(stealthy->isStealth());
  Unit* rifleman = born(kRifleman, west, Vec2(11.5f, 10.5f));
  EXPECT_FALSE(rifleman->canAttack(stealthy));
  runTicks(30);
  EXPECT_EQ(services.shots, 0) << "neither the rifleman nor the stealthed unit fired";
  EXPECT_EQ(stealthy->getHp(), stealthy->getHpMax());
  EXPECT_TRUE(stealthy->isStealth());
}

// Ordered at a weak target: the shot reveals it; the target falls and the
// unit, standing where it is, hides again exactly 20 s after it left the
// attack, not a think tick earlier.
TEST_P(StealthKinds, TheFirstShotRevealsItAndItHides20sAfterItsLastAttack) {
  Unit* stealthy = born(GetParam(), east, Vec2(10.5f, 10.5f));
  Unit* target = victim(west, Vec2(12.5f, 10.5f), 5);
  stealthy->setFightStatus(kFightAttack);
  stealthy->setTarget(target, 0);
  ASSERT_TRUE(runUntil([&] { return services.shots > 0; }, 3000)) << "it fired when ordered";
  EXPECT_FALSE(stealthy->isStealth()) << "its shot reveals it";
  ASSERT_TRUE(runUntil([&] { return stealthy->getUnitStatus() != kUnitStatusAttack; }, 5000));
  const int32_t left = logic->getBattleTime();
  const Vec2 standing = stealthy->getTile();
  ASSERT_TRUE(runUntil([&] { return stealthy->isStealth(); }, 25000));
  EXPECT_EQ(logic->getBattleTime() - left, 20000) << "stealthed again 20 s after leaving the attack";
  EXPECT_EQ(stealthy->getTile(), standing) << "without moving";
  EXPECT_EQ(services.shots, 1);
}

// The countdown itself: an attack at any time restarts the 20 s.
TEST_P(StealthKinds, EachAttackRestartsTheTwentySeconds) {
  Unit* stealthy = holding(GetParam(), east, Vec2(10.5f, 10.5f));
  Unit* far = victim(west, Vec2(19.5f, 19.5f), 100);
  stealthy->setTarget(far, 0);
  stealthy->attack();
  stealthy->setUnitStatus(kUnitStatusStand);
  ASSERT_FALSE(stealthy->isStealth());
  runTicks(150);
  stealthy->setTarget(far, 0);
  stealthy->attack();
  stealthy->setUnitStatus(kUnitStatusStand);
  runTicks(199);
  EXPECT_FALSE(stealthy->isStealth()) << "19.9 s after the second attack";
  runTicks(1);
  EXPECT_TRUE(stealthy->isStealth()) << "20 s after it";
}

// A detector of the unit's kind, listed before it, starts the 5 s reveal in
// its first think tick; one of the other kind never reveals it.
TEST_P(StealthKinds, AnEnemyDetectorOfItsKindRevealsItAfterFiveSeconds) {
  const bool flier = GetParam() == kFighter;
  Unit* detector = victim(west, Vec2(10.5f, 13.5f), 100);
  detector->getTechnologyEffect().counterStealth = flier ? kSeesAir : kSeesGround;
  Unit* blind = victim(west, Vec2(13.5f, 10.5f), 100);
  blind->getTechnologyEffect().counterStealth = flier ? kSeesGround : kSeesAir;
  Unit* friendly = victim(east, Vec2(9.5f, 10.5f), 100);
  friendly->getTechnologyEffect().counterStealth = kSeesGround + kSeesAir;
  Unit* stealthy = holding(GetParam(), east, Vec2(10.5f, 10.5f));
  runTicks(49);
  EXPECT_TRUE(stealthy->isStealth()) << "4.9 s in range of the detector";
  EXPECT_EQ(stealthy->getRevealCountdown(), 100);
  runTicks(1);
  EXPECT_FALSE(stealthy->isStealth()) << "5 s";

  // Without the detector of its kind nothing reveals it.
  detector->setHp(0);
  runTicks(1);
  Unit* another = holding(GetParam(), east, Vec2(11.5f, 11.5f));
  runTicks(80);
  EXPECT_TRUE(another->isStealth());
  EXPECT_EQ(another->getRevealCountdown(), 0);
}

TEST_P(StealthKinds, ADeadUnitNeverChangesItsStealth) {
  Unit* stealthed = holding(GetParam(), east, Vec2(10.5f, 10.5f));
  Unit* revealed = holding(GetParam(), east, Vec2(12.5f, 12.5f));
  revealed->setStealth(false);
  ASSERT_FALSE(revealed->isStealth());
  stealthed->setHp(0);
  revealed->setHp(0);
  stealthed->setStealth(false);
  revealed->setStealth(true);
  EXPECT_TRUE(stealthed->isStealth());
  EXPECT_FALSE(revealed->isStealth());
  // Nor does a countdown running out on it.
  revealed->setStealthRegainCountdown(100);
  revealed->battleUpdate(0);
  EXPECT_FALSE(revealed->isStealth());
}

// What each side sees: with the west as the local player, its own stealthed
// units show their bar; the east's do not until revealed.
TEST_P(StealthKinds, OnlyItsOwnTeamSeesTheBarOfAStealthedUnit) {
  unittest::LayerScene scene;
  logic->setSelf(west);
  logic->setScene(&scene);
  const struct {
    const char* name;
    bool own;
    bool stealthed;
    bool barShown;
  } rows[] = {
      {"own stealthed", true, true, true},
      {"enemy stealthed", false, true, false},
      {"enemy revealed", false, false, true},
      {"own revealed", true, false, true},
  };
  float x = 4.5f;
  for (const auto& row : rows) {
    auto* unit = static_cast<Soldier*>(holding(GetParam(), row.own ? west : east, Vec2(x, 4.5f)));
    x += 3.0f;
    if (!row.stealthed) unit->setStealth(false);
    unit->showHP();
    const bool shown = unit->getHpBar() != nullptr && unit->getHpBar()->isVisible();
    EXPECT_EQ(shown, row.barShown) << row.name;
  }
  logic->setScene(nullptr);
}

// The stealth fighter's fade is a unit action of 2.2 s on every client; only
// the opacity it reaches depends on the viewer.
TEST_F(StealthFixture, TheFightersFadeTakesTheSameTimeForEveryViewerAndEndsAtTheirOpacity) {
  logic->setSelf(west);
  auto* own = static_cast<StealthFighter*>(holding(kFighter, west, Vec2(6.5f, 6.5f)));
  auto* enemy = static_cast<StealthFighter*>(holding(kFighter, east, Vec2(14.5f, 14.5f)));
  for (const StealthFighter* fighter : {own, enemy}) {
    ASSERT_NE(fighter->getFadeAction(), nullptr);
    EXPECT_FLOAT_EQ(fighter->getFadeAction()->getDuration(), StealthFighter::kFadeSeconds);
  }
  runFrames(89);  // 2.225 s
  EXPECT_EQ(own->getOpacity(), StealthFighter::kOwnTeamOpacity);
  EXPECT_EQ(enemy->getOpacity(), StealthFighter::kOthersOpacity);
  EXPECT_TRUE(own->getBattleActions().empty());
  EXPECT_TRUE(enemy->getBattleActions().empty());
}

// The disguise: only the local team's stealthed tank, entering Stand.
TEST_F(StealthFixture, TheDisguiseStartsOnlyForTheLocalTeamsStealthedTankEnteringStand) {
  unittest::LayerScene scene;
  logic->setSelf(west);
  logic->setScene(&scene);
  for (int direction = 0; direction <= 8; ++direction) {
    testsupport::addFrame("MirageTank/rest/" + std::to_string(direction) + "/0.png");
  }
  const struct {
    const char* name;
    bool own;
    bool stealthed;
    UnitStatus entering;
    bool disguised;
  } rows[] = {
      {"own stealthed entering stand", true, true, kUnitStatusStand, true},
      {"enemy stealthed entering stand", false, true, kUnitStatusStand, false},
      {"own revealed entering stand", true, false, kUnitStatusStand, false},
      {"own stealthed entering rest", true, true, kUnitStatusRest, false},
  };
  float x = 4.5f;
  for (const auto& row : rows) {
    auto* tank = static_cast<MirageTank*>(holding(kMirage, row.own ? west : east, Vec2(x, 4.5f)));
    x += 3.0f;
    if (!row.stealthed) tank->setStealth(false);
    tank->setUnitStatus(kUnitStatusMove);
    tank->setUnitStatus(row.entering);
    EXPECT_EQ(tank->isDisguising(), row.disguised) << row.name;
    // Any status change stops it; so does losing stealth.
    tank->setUnitStatus(kUnitStatusMove);
    EXPECT_FALSE(tank->isDisguising()) << row.name;
  }
  auto* tank = static_cast<MirageTank*>(holding(kMirage, west, Vec2(4.5f, 10.5f)));
  tank->setUnitStatus(kUnitStatusMove);
  tank->setUnitStatus(kUnitStatusStand);
  ASSERT_TRUE(tank->isDisguising());
  tank->setStealth(false);
  EXPECT_FALSE(tank->isDisguising());
  logic->setScene(nullptr);
}

// Leaving the attack restarts the regain countdown: the mirage tank through
// its own status rule, the fighter too, which keeps the status before.
TEST_F(StealthFixture, LeavingTheAttackRestartsTheRegainAndTheFighterKeepsItsPreviousStatus) {
  Unit* tank = holding(kMirage, east, Vec2(10.5f, 10.5f));
  Unit* fighter = holding(kFighter, east, Vec2(12.5f, 12.5f));
  for (Unit* unit : {tank, fighter}) {
    unit->setStealthRegainCountdown(300);
    unit->setRevealCountdown(2000);
    unit->setUnitStatus(kUnitStatusAttack);
    unit->setUnitStatus(kUnitStatusStand);
    EXPECT_EQ(unit->getStealthRegainCountdown(), Unit::kStealthRegainMs) << unit->getResourceFolder();
  }
  EXPECT_EQ(tank->getRevealCountdown(), 0) << "the tank entering Attack stops its reveal";
  EXPECT_EQ(tank->getPreviousUnitStatus(), kUnitStatusAttack);
  EXPECT_EQ(fighter->getPreviousUnitStatus(), kUnitStatusStand) << "the fighter's status before is not updated";
}

}  // namespace
}  // namespace combattest
