// The missile skill (the centre's charge and cooldown, the command, a bomb
// cancelled with its centre), the three bombs, the supply depot's limit, the
// bouncing beams and the bullet manager's choice of every kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "CombatTestKit.h"
#include "engine/base/RefPtr.h"
#include "battle/logic/BattleMessage.h"
#include "battle/unit/BulletBounceBeam.h"
#include "battle/unit/BulletFireCar.h"
#include "battle/unit/BulletHarvester.h"
#include "battle/unit/BulletHoldBeam.h"
#include "battle/unit/BulletManager.h"
#include "battle/unit/BulletMissileBombs.h"
#include "battle/unit/BulletTypes.h"
#include "battle/unit/MissileCenter.h"
#include "battle/unit/UnitEffect.h"

namespace combattest {
namespace {

using engine::Vec2;

constexpr int kBomb = 1001;
constexpr int kShield = 1002;
constexpr int kPulse = 1003;
// MissileTest adds no bullet row for this id, which is how the default cooldown is reached.
constexpr int kNoRow = 1009;

// The constructor fills the config tables and SetUp builds the battlefield. Tests place centres
// with centre(), give commands through accepted() and then run ticks, since an accepted command
// only marks the centre and the bomb appears in the following think tick.
class MissileTest : public CombatFixture {
 public:
  MissileTest() {
    // With a build time of 0 a site is finished in the think tick after its construction starts,
    // so a test can choose the completion time exactly.
    buildingRow(unittype::kMissileCenter, 2500).buildTime = 0;
    buildingRow(kDepot, 800).population = 10;
    soldierRow(kRifleman);
    soldierRow(kTank).armourType = 3;
    soldierRow(kFlier).moveType = 2;
    for (UnitType type : {unittype::kTeslaTrooper, unittype::kMutantBug, unittype::kMindController,
                          unittype::kSpacetimeMan, unittype::kBomber, unittype::kRobot}) {
      // The bomber flies (move type 2) and the others move on the ground.
      soldierRow(type).moveType = type == unittype::kBomber ? 2 : 1;
    }
    for (int id : {kBomb, kShield, kPulse}) {
      CFGBullet& row = tables.addBullet(id);
      row.cooldown = 7.0f;
      row.attackInterval = 1.0f;  // the fall
      // In think ticks of 100 ms, a bomb prepares for 5 ticks and then falls for 10, so it has
      // landed about 1500 ms after its launch.
      row.prepareTime = 0.5f;
      row.bombRange = 3;
      row.effectTime = 1.5f;
      // Factors of 1 keep armour out of the sums, so the row's damage is what a hit takes off.
      for (float& factor : row.armourFactors) factor = 1.0f;
    }
    tables.addBullet(kBomb).damage = 0;  // replaced below
    CFGBullet::array.pop_back();
    for (CFGBullet& row : CFGBullet::array) {
      // 30 damage against 100 hp gives the 70 expected of a tank that was hit.
      if (row.id == kBomb) row.damage = 30;
    }
  }
  // Kept apart from standing() so that a test which starts a fresh battle can set up the ground
  // and the depots again.
  void SetUp() override { standing(); }

  // The test ground, and a building a side far off, so the battle goes on.
  void standing() {
    loadTestGround();
    born(kDepot, west, Vec2(1.0f, 18.0f));
    born(kDepot, east, Vec2(18.0f, 18.0f));
  }

  // Free 2 x 2 building sites of the test ground, apart from each other.
  std::vector<Vec2> freeSites() const {
    // A site at (x, y) covers the tiles x - 1 to x and y - 1 to y: (3, 3) takes tiles 2 and 3 each
    // way. With a step of 3 the next site starts at tile 5, so a strip one tile wide stays between
    // neighbours.
    const MapManager& map = logic->getMapManager();
    std::vector<Vec2> sites;
    for (int y = 3; y < 18; y += 3) {
      for (int x = 3; x < 18; x += 3) {
        bool free = true;
        for (int i = x - 1; i <= x; ++i) {
          for (int j = y - 1; j <= y; ++j) {
            const TileData* tile = map.getTileData(i, j);
            free = free && tile != nullptr && tile->block == 0 && tile->used == 0 && tile->noStand == 0;
          }
        }
        if (free) sites.emplace_back(static_cast<float>(x), static_cast<float>(y));
      }
    }
    return sites;
  }

  // A centre of `owner` standing from the start (charged as one just completed).
  MissileCenter* centre(BattlePlayer* owner, int missileType, const Vec2& tile = Vec2(4.5f, 4.5f)) {
    // The type is set on the player before the centre is born, because the centre gets its missile
    // and cooldown from it. A later call for the same owner changes the player's type again, so a
    // test with several missiles launches each one before it makes the next centre.
    owner->setMissileType(missileType);
    auto* built = dynamic_cast<MissileCenter*>(born(unittype::kMissileCenter, owner, tile));
    EXPECT_NE(built, nullptr);
    return built;
  }
  // The message names the sender and the centre separately, which lets a test forge the sender and
  // leave the rest valid.
  BattleMessage launch(const MissileCenter* from, const Vec2& tile) const {
    BattleMessage message;
    message.action = 19;
    message.playerId = from->getPlayer()->getPlayerId();
    message.unitIds = {from->getUnitId()};
    message.point = tile;
    return message;
  }
  // The command runs at the start of the next think tick, before the units.
  bool accepted(MissileCenter* from, const Vec2& tile) {
    // A launch counts as accepted when the player's missile count went up by exactly one and the
    // centre turned to attack. On success this call has used up a missile, so it is not a harmless
    // question to ask twice.
    const int before = from->getPlayer()->getMissilesUsed();
    logic->msgExecute(launch(from, tile));
    return from->getPlayer()->getMissilesUsed() == before + 1 && from->getFightStatus() == kFightAttack;
  }
  // Runs think ticks until the battle time is `time`.
  void runTo(int32_t time) {
    while (logic->getBattleTime() < time && !logic->isEnded()) runTicks(1);
    // A fatal assertion leaves only this helper, and the calling test goes on. It fails if the
    // battle ended early, if the time has already passed or if the time is not on a think tick.
    ASSERT_EQ(logic->getBattleTime(), time);
  }
  // Holding and disabled, the unit neither walks nor fires, so it stays where the distances of the
  // test need it.
  Unit* quiet(UnitType type, BattlePlayer* owner, const Vec2& tile) {
    Unit* unit = born(type, owner, tile);
    unit->setFightStatus(kFightHold);
    unit->getMutableEffectInfo().disabled = true;
    return unit;
  }
  // The duration is written only when the effect is found; otherwise the caller's variable keeps
  // its old value.
  static bool has(Unit* unit, int32_t effectType, int32_t* duration = nullptr) {
    for (UnitEffect* effect : unit->getMutableEffectList()) {
      if (effect->getType() != effectType) continue;
      if (duration != nullptr) *duration = effect->getDuration();
      return true;
    }
    return false;
  }
};

// Completed at 60000, the first launch comes 3000 ms later; launched at t1
// with a cooldown of 7000 the countdown is 0 at t1 + 6900 and the next
// command is accepted from t1 + 7000.
TEST_F(MissileTest, TheCentreChargesPerThinkTickFromItsCompletion) {
  // The site is put together by hand because born() gives a finished building, and this test needs
  // to see the charge start at completion.
  west->setMissileType(kBomb);
  MissileCenter* site = dynamic_cast<MissileCenter*>(manager()->createUnit(unittype::kMissileCenter));
  ASSERT_NE(site, nullptr);
  site->setPlayer(west);
  site->setUnitId(logic->getOnlyUnitId());
  // The flag is set before addUnit, so the building joins the battle as a site and not as a
  // finished centre.
  site->setUnderConstruction(true);
  const std::vector<Vec2> sites = freeSites();
  ASSERT_FALSE(sites.empty());
  logic->addUnit(site, sites.front());
  site->setHp(1);  // a site waiting for its builder
  Unit* builder = born(kRifleman, west, Vec2(9.5f, 9.5f));
  // One tick before 60000, so that the completion falls on that round time.
  runTo(59900);
  site->buildingAddHp(builder, 0);  // construction starts; a build time of 0 ends it in the next tick
  runTicks(1);
  ASSERT_FALSE(site->isUnderConstruction());
  ASSERT_EQ(logic->getBattleTime(), 60000);
  EXPECT_EQ(site->getCooldown(), 7000);
  EXPECT_EQ(site->getMissileType(), kBomb);
  const Vec2 aim(15.5f, 15.5f);
  EXPECT_EQ(site->getChargeCountdown(), 2900) << "the completion tick counts down too";
  // A command made now runs at the start of the next think tick.
  runTo(62800);
  EXPECT_FALSE(accepted(site, aim)) << "the tick of 62900 still finds 100 ms to go";
  runTicks(1);
  EXPECT_EQ(site->getChargeCountdown(), 0);
  EXPECT_TRUE(accepted(site, aim)) << "a missile echo now launches";
  runTicks(1);
  const int32_t t1 = logic->getBattleTime();
  EXPECT_EQ(t1, 63000) << "3000 ms after the completion";
  EXPECT_EQ(bulletsInFlight(), 1) << "launched in the tick that ran the command";
  EXPECT_EQ(site->getFightStatus(), kFightNormal);
  EXPECT_EQ(site->getChargeCountdown(), 6900) << "the launch tick counts down after the launch";
  runTo(t1 + 6800);
  // 6900 after the launch tick, less 68 ticks of 100 ms, leaves 100.
  EXPECT_EQ(site->getChargeCountdown(), 100);
  EXPECT_FALSE(accepted(site, aim)) << "refused in the tick t1 + 6900";
  runTicks(1);
  EXPECT_EQ(site->getChargeCountdown(), 0) << "0 in the tick t1 + 6900";
  EXPECT_TRUE(accepted(site, aim)) << "accepted from the tick t1 + 7000 on";
}

// The cooldown is the row's missile cooldown, else 7000 ms; a command for a
// foreign, charging or dead centre does nothing.
TEST_F(MissileTest, TheCooldownComesFromTheMissileRow) {
  for (CFGBullet& row : CFGBullet::array) {
    // Set apart from the default of 7000, which the other rows also use, so that the test can tell
    // a value read from the row from the fallback.
    if (row.id == kShield) row.cooldown = 120.0f;
  }
  EXPECT_EQ(centre(west, kShield)->getCooldown(), 120000);
  EXPECT_EQ(centre(east, kNoRow, Vec2(14.5f, 4.5f))->getCooldown(), 7000);
  MissileCenter* own = centre(west, kBomb, Vec2(4.5f, 14.5f));
  EXPECT_EQ(own->getChargeCountdown(), 3000);
  EXPECT_FALSE(accepted(own, Vec2(10.0f, 10.0f))) << "still charging";
  // 30 ticks of 100 ms use up the whole first charge of 3000, so the refusal that follows can only
  // come from the foreign player id.
  runTicks(30);
  BattleMessage foreign = launch(own, Vec2(10.0f, 10.0f));
  // East sends a command for west's centre, which is charged by now; its status must not move.
  foreign.playerId = east->getPlayerId();
  logic->msgExecute(foreign);
  EXPECT_EQ(own->getFightStatus(), kFightNormal);
  // The same centre and tile work for the owner, which shows that the refused message cost
  // nothing.
  EXPECT_TRUE(accepted(own, Vec2(10.0f, 10.0f)));
}

// Destroying the centre while its bomb prepares cancels the bomb; after the
// bomb fired, it falls all the same.
TEST_F(MissileTest, ABombPreparingIsCancelledWithItsCentre) {
  for (bool destroyedAfterFiring : {false, true}) {
    SCOPED_TRACE(destroyedAfterFiring ? "destroyed after firing" : "destroyed while preparing");
    freshBattle();
    // The fresh battle has none of what SetUp placed; without a building on each side it could end
    // before the bomb lands.
    standing();
    runTicks(1);
    MissileCenter* from = centre(west, kBomb);
    Unit* enemy = quiet(kTank, east, Vec2(15.5f, 15.5f));
    // The reference keeps the tank readable for the hp check even if the battle has let it go.
    const engine::RefPtr<Unit> looked(enemy);  // looked at after it may have died
    runTicks(30);
    ASSERT_TRUE(accepted(from, Vec2(15.5f, 15.5f)));
    runTicks(1);
    ASSERT_EQ(bulletsInFlight(), 1);
    // Five more ticks are the 500 ms of preparation, so the bomb has fired by the time its centre
    // dies. In the other pass the centre dies right after the launch tick.
    if (destroyedAfterFiring) runTicks(5);
    from->setHp(0);
    from->onDie(nullptr, nullptr);
    // 2000 ms is longer than the fall of 1000, so by now the bomb has either landed or was
    // cancelled.
    runTicks(20);
    EXPECT_EQ(bulletsInFlight(), 0);
    // 100 - 30 = 70 if the bomb fell, untouched if it was cancelled.
    EXPECT_EQ(enemy->getHp(), destroyedAfterFiring ? 70 : 100);
  }
}

// The high explosive hits enemy ground units in range, never fliers nor its
// own team; the shield covers own and allied soldiers, never buildings nor
// enemies; the pulse paralyses enemy vehicles and aircraft but six infantry
// kinds and buildings. Effects last int(d x 1000) ms.
TEST_F(MissileTest, EachBombActsOnItsOwnKindsInRange) {
  BattlePlayer* ally = addPlayer(3, 1);
  const Vec2 aim(12.5f, 12.5f);
  runTicks(1);
  // High explosive.
  MissileCenter* bomb = centre(west, kBomb);
  // The tank, the flier and the own tank each stand one tile from the aim, well inside the range
  // of 3, so what spares two of them is their kind or side. The far tank is about 7 tiles off and
  // tests the range.
  Unit* enemyTank = quiet(kTank, east, Vec2(12.5f, 13.5f));
  Unit* enemyFlier = quiet(kFlier, east, Vec2(13.5f, 12.5f));
  Unit* ownTank = quiet(kTank, west, Vec2(11.5f, 12.5f));
  Unit* farTank = quiet(kTank, east, Vec2(17.5f, 17.5f));
  runTicks(30);
  ASSERT_TRUE(accepted(bomb, aim));
  runTicks(20);
  EXPECT_LT(enemyTank->getHp(), 100);
  EXPECT_EQ(enemyFlier->getHp(), 100) << "never a flier";
  EXPECT_EQ(ownTank->getHp(), 100) << "never its own team";
  EXPECT_EQ(farTank->getHp(), 100);

  // Shield.
  MissileCenter* shield = centre(west, kShield, Vec2(4.5f, 14.5f));
  Unit* own = quiet(kRifleman, west, Vec2(12.5f, 11.5f));
  Unit* allied = quiet(kRifleman, ally, Vec2(11.5f, 11.5f));
  Unit* enemy = quiet(kRifleman, east, Vec2(13.5f, 13.5f));
  // The depot is sqrt(2.5² + 1.5²), about 2.9 tiles, from the aim, so it is left out for being a
  // building and not for its distance.
  Unit* ownDepot = quiet(kDepot, west, Vec2(10.0f, 14.0f));
  runTicks(30);
  ASSERT_TRUE(accepted(shield, aim));
  // Stopping at the first tick that shows the effect keeps the checks below clear of its end 1500
  // ms later.
  ASSERT_TRUE(runUntil([&] { return has(own, UnitEffect::kInvincible); }, 3000));
  int32_t duration = 0;
  EXPECT_TRUE(has(allied, UnitEffect::kInvincible, &duration));
  EXPECT_EQ(duration, 1500);
  EXPECT_FALSE(has(enemy, UnitEffect::kInvincible));
  EXPECT_FALSE(has(ownDepot, UnitEffect::kInvincible)) << "never a building";

  // Electromagnetic pulse.
  MissileCenter* pulse = centre(west, kPulse, Vec2(14.5f, 4.5f));
  struct Row {
    UnitType type;
    bool paralysed;
  };
  // The bomber and kFlier both have move type 2, yet only the bomber is paralysed: the exemption
  // goes by unit type, not by flying.
  const Row rows[] = {{kTank, true},
                      {unittype::kBomber, true},
                      {unittype::kRobot, true},
                      {kRifleman, false},
                      {unittype::kTeslaTrooper, false},
                      {unittype::kMutantBug, false},
                      {unittype::kMindController, false},
                      {unittype::kSpacetimeMan, false},
                      {kFlier, false},
                      {kDepot, false}};
  std::vector<Unit*> targets;
  // Steps of 0.5 put the nine units between x = 10.5 and 14.5, at most 2 tiles from the aim.
  float x = 10.5f;
  for (const Row& row : rows) {
    targets.push_back(quiet(row.type, east, Vec2(x, row.type == kDepot ? 15.0f : 12.5f)));
    // quiet() has set this flag; it is cleared so that no target meets the pulse already disabled.
    targets.back()->getMutableEffectInfo().disabled = false;
    x += 0.5f;
  }
  runTicks(30);
  ASSERT_TRUE(accepted(pulse, aim));
  // The tank is a kind that must be paralysed, so its effect marks the moment of the hit; the
  // exempt kinds are then checked in that same tick.
  ASSERT_TRUE(runUntil([&] { return has(targets[0], UnitEffect::kParalyze); }, 3000));
  for (size_t i = 0; i < targets.size(); ++i) {
    SCOPED_TRACE(rows[i].type);
    EXPECT_EQ(has(targets[i], UnitEffect::kParalyze, &duration), rows[i].paralysed);
    if (rows[i].paralysed) {
      EXPECT_EQ(duration, 1500);
    }
  }
}

// The depot raises the limit only when completed, and lowers it only if it was.
TEST_F(MissileTest, TheSupplyDepotChangesTheLimitOnlyOnceCompleted) {
  // The sum shows a change of the limit whether it lands in the maximum or in the overflow.
  const auto limit = [this] { return west->getPopulationMax() + west->getPopulationOverflow(); };
  for (CFGUnit& row : CFGUnit::array) {
    if (row.id == kDepot) row.buildTime = 0;
  }
  runTicks(1);
  Unit* builder = born(kRifleman, west, Vec2(9.5f, 9.5f));
  const auto site = [&](const Vec2& tile) {
    Unit* depot = manager()->createUnit(kDepot);
    depot->setPlayer(west);
    depot->setUnitId(logic->getOnlyUnitId());
    static_cast<Building*>(depot)->setUnderConstruction(true);
    logic->addUnit(depot, tile);
    depot->setHp(1);  // a site waiting for its builder
    return static_cast<Building*>(depot);
  };
  const std::vector<Vec2> sites = freeSites();
  ASSERT_GE(sites.size(), 2u);
  // Read after the standing depots are in place, so their share is part of the baseline.
  const int before = limit();
  Building* unfinished = site(sites[0]);
  unfinished->setHp(0);
  unfinished->onDie(nullptr, nullptr);
  EXPECT_EQ(limit(), before) << "lost under construction: nothing to take back";
  Building* finished = site(sites[1]);
  // This starts the construction; with a build time of 0 the next tick completes the depot and
  // adds the 10 of its row.
  finished->buildingAddHp(builder, 0);
  runTicks(1);
  ASSERT_FALSE(finished->isUnderConstruction());
  EXPECT_EQ(limit(), before + 10);
  finished->setHp(0);
  finished->onDie(nullptr, nullptr);
  EXPECT_EQ(limit(), before);
}

// ---------------------------------------------------------------------------
// Bouncing beams

constexpr int kBeam = 621;

// The tank's row carries the beam as its ground bullet, and riflemen with 1000 hp serve as targets
// that outlive every hit: 960 after the beam's 40, 980 after a bounce of 20.
class BounceTest : public CombatFixture {
 public:
  BounceTest() {
    CFGBullet& beam = tables.addBullet(kBeam);
    beam.bulletType = Bullet::kTimed;
    beam.speed = 10.0f;
    beam.damage = 40;
    // The interval outlasts the test, so any further bullet in flight must come from a bounce and
    // not from a second shot.
    beam.attackInterval = 30.0f;  // one shot in the test
    beam.actionTime = 0.3f;
    beam.multipleCount = 3;
    beam.multipleRange = 4;
    beam.multipleAttenuation = 0.5f;
    for (float& factor : beam.armourFactors) factor = 1.0f;
    CFGUnit& tank = soldierRow(unittype::kLightTank);
    tank.airBulletId = 0;
    tank.groundBulletId = kBeam;
    tank.maxRange = 4;
    soldierRow(kRifleman).hp = 1000;
  }
  Unit* quiet(const Vec2& tile) {
    Unit* unit = born(kRifleman, east, tile);
    unit->setFightStatus(kFightHold);
    unit->getMutableEffectInfo().disabled = true;
    return unit;
  }
};

// Flight seconds after firing the beam sends two bullets from its hit point
// to the two other enemies within 4 tiles (not the one farther off): they
// are made in that frame's action step, fire at the first think tick at or
// after it, deal damage x attenuation once and never bounce again. With no
// other enemy in range nothing is sent.
TEST_F(BounceTest, TheBeamBouncesOnceToTheBestOtherEnemiesInRange) {
  for (bool others : {true, false}) {
    SCOPED_TRACE(others ? "two others in range" : "no other enemy");
    freshBattle();
    runTicks(1);
    Unit* tank = born(unittype::kLightTank, west, Vec2(10.5f, 10.5f));
    // Holding, the tank cannot walk towards the others. Those stand about 4.5 and 5.1 tiles from
    // it, beyond its range of 4, so the first shot goes to the target at 3 tiles.
    tank->setFightStatus(kFightHold);
    Unit* first = quiet(Vec2(13.5f, 10.5f));
    std::set<Unit*> near;
    if (others) {
      // Both are sqrt(5), about 2.2 tiles, from the first target and so within the bounce range of
      // 4.
      near = {quiet(Vec2(14.5f, 12.5f)), quiet(Vec2(15.5f, 9.5f))};
      quiet(Vec2(19.5f, 10.5f));  // 6 tiles from the hit point
    }
    ASSERT_TRUE(runUntil([&] { return bulletsInFlight() == 1; }, 2000));
    auto* beam = dynamic_cast<BulletBounceBeam*>(Unit::fromLogic(logic->getBullets().front()));
    ASSERT_NE(beam, nullptr);
    // Held because the beam may leave the battle while the test still compares against its
    // pointer; each way out of the loop body releases it.
    beam->retain();
    const int32_t fired = beam->getFireTime();
    // 10 is the speed in the beam's row: a distance of 3 gives a flight of 0.3 s, or 300 ms after
    // firing.
    const float flight = beam->logicalDistance3D(first) / 10.0f;
    // Frame by frame to the bounce.
    int32_t bouncedAt = 0;
    // Single frames, because the bounce is made between think ticks and its time is checked to the
    // frame. The limit of 80 ends the pass in which no bounce comes.
    for (int frame = 0; frame < 80 && bouncedAt == 0; ++frame) {
      runFrames(1);
      if (bulletsInFlight() > 1) bouncedAt = logic->getBattleTime();
    }
    if (!others) {
      EXPECT_EQ(bouncedAt, 0);
      EXPECT_EQ(first->getHp(), 960);
      beam->release();
      continue;
    }
    ASSERT_NE(bouncedAt, 0);
    const int32_t expected = fired + static_cast<int32_t>(flight * 1000.0f);
    EXPECT_GE(bouncedAt, expected);
    EXPECT_LE(bouncedAt, expected + BattleLogic::kFrameMs) << "within a frame of flight seconds after firing";
    std::set<Unit*> aimed;
    for (LogicUnit* listed : logic->getBullets()) {
      auto* bounce = dynamic_cast<BulletBounceBeam*>(Unit::fromLogic(listed));
      ASSERT_NE(bounce, nullptr);
      if (bounce == beam) continue;
      EXPECT_TRUE(bounce->isBounced());
      // The fire time is already set to the moment of the bounce although the bullet has not fired
      // yet.
      EXPECT_EQ(bounce->getFireTime(), bouncedAt);
      EXPECT_EQ(bounce->getDamageValue(), 20) << "damage x attenuation once";
      EXPECT_FALSE(bounce->isFired());
      aimed.insert(bounce->getTarget(0));
    }
    // Equal sets mean that both near enemies are aimed at and the one 6 tiles away is not.
    EXPECT_EQ(aimed, near);
    // At least one frame must run: if the bounce was made exactly on a think tick, testing the
    // time first would stop at once with the bullets still unfired.
    do {
      runFrames(1);
    } while (logic->getBattleTime() % BattleLogic::kThinkMs != 0);
    for (LogicUnit* listed : logic->getBullets()) {
      auto* bounce = dynamic_cast<Bullet*>(Unit::fromLogic(listed));
      if (bounce != beam) {
        EXPECT_TRUE(bounce->isFired()) << "fired at the first think tick after it was made";
      }
    }
    runTicks(30);
    EXPECT_EQ(bulletsInFlight(), 0) << "bounced bullets do not bounce again";
    // 980 also rules out two bounces on one enemy, which the set of targets would hide.
    for (Unit* hit : near) EXPECT_EQ(hit->getHp(), 980);
    EXPECT_EQ(first->getHp(), 960);
    beam->release();
  }
}

// ---------------------------------------------------------------------------
// The bullet manager's table

struct KindCase {
  // One row of the table: the source's type, whether the target flies and the player's missile
  // type together decide the class. type_index is used because type_info itself cannot be copied
  // into a row.
  const char* name;
  UnitType source;
  bool flyingTarget;
  int missileType;
  std::type_index kind;
};

class BulletKindTest : public CombatFixture {};

TEST_F(BulletKindTest, EverySourceTypeGetsItsOwnKind) {
  gunRow();
  // The bullets are created with these ids directly, so each one gets a row here, kNoRow too.
  for (int id : {kBomb, kShield, kPulse, kNoRow}) gunRow(id);
  CFGUnit& flier = soldierRow(kFlier);
  flier.moveType = 2;
  soldierRow(kRifleman);
  // Most sources have one class whatever they aim at. The apocalypse and the robot change class
  // for a flying target, the missile centre goes by the missile type with the high explosive as
  // its fallback, and the last three sources get the plain Bullet.
  const KindCase cases[] = {
      {"air ship", unittype::kAirShip, false, 0, typeid(BulletAirShip)},
      {"rifleman", unittype::kAmericanSoldier, false, 0, typeid(BulletAmericanSoldier)},
      {"apocalypse at ground", unittype::kApocalypseTank, false, 0, typeid(BulletApocalypseTank)},
      {"apocalypse at air", unittype::kApocalypseTank, true, 0, typeid(BulletApocalypseTankAir)},
      {"armoured vehicle", unittype::kArmoredVehicle, false, 0, typeid(BulletArmoredVehicle)},
      {"bomber", unittype::kBomber, false, 0, typeid(BulletBomber)},
      {"pulse", unittype::kMissileCenter, false, kPulse, typeid(BulletElectricityMagneticBomb)},
      {"fire car", unittype::kFireCar, false, 0, typeid(BulletFireCar)},
      {"flak", unittype::kFlakTank, true, 0, typeid(BulletFlakTank)},
      {"fly man", unittype::kFlyMan, false, 0, typeid(BulletFlyMan)},
      {"grizzly", unittype::kGrizzlyTank, false, 0, typeid(BulletGrizzlyTank)},
      {"harvester", unittype::kHarvester, false, 0, typeid(BulletHarvester)},
      {"heavy armour", unittype::kHeavyArmorTank, false, 0, typeid(BulletHeavyArmorTank)},
      {"high explosive", unittype::kMissileCenter, false, kBomb, typeid(BulletHighExplosiveBomb)},
      {"high explosive, missile type without a row", unittype::kMissileCenter, false, kNoRow,
       typeid(BulletHighExplosiveBomb)},
      {"jet fighter", unittype::kJFighter, true, 0, typeid(BulletJFighter)},
      {"light tank", unittype::kLightTank, false, 0, typeid(BulletLightTank)},
      {"mind controller", unittype::kMindController, false, 0, typeid(BulletMindController)},
      {"mirage", unittype::kMirageTank, false, 0, typeid(BulletMirageTank)},
      {"silo", unittype::kMissiles, true, 0, typeid(BulletMissiles)},
      {"mutant bug", unittype::kMutantBug, false, 0, typeid(BulletMutantBug)},
      {"prism tower", unittype::kPrismTower, false, 0, typeid(BulletPrismTower)},
      {"robot at ground", unittype::kRobot, false, 0, typeid(BulletRobot)},
      {"robot at air", unittype::kRobot, true, 0, typeid(BulletRobotAir)},
      {"rocket car", unittype::kRocketCar, false, 0, typeid(BulletRocketCar)},
      {"space-time soldier", unittype::kSpacetimeMan, false, 0, typeid(BulletSpacetimeMan)},
      {"spider", unittype::kSpider, false, 0, typeid(BulletSpider)},
      {"stealth fighter", unittype::kStealthFighter, false, 0, typeid(BulletStealthFighter)},
      {"shield", unittype::kMissileCenter, false, kShield, typeid(BulletSuperShieldBomb)},
      {"suicide tank", unittype::kSuicideTank, false, 0, typeid(BulletSuicideTank)},
      {"tesla trooper", unittype::kTeslaTrooper, false, 0, typeid(BulletTeslaTrooper)},
      {"engineer", unittype::kEngineer, false, 0, typeid(Bullet)},
      {"spy", unittype::kSpy, false, 0, typeid(Bullet)},
      {"transport plane", unittype::kTransportPlane, false, 0, typeid(Bullet)},
  };
  for (const KindCase& row : cases) {
    // Types that have a row already keep it, so the flying move type set above is not covered by a
    // default row.
    if (CFGUnit::getConfig(row.source) == nullptr) tables.addUnit(row.source);
  }
  runTicks(1);
  Unit* ground = born(kRifleman, east, Vec2(12.5f, 12.5f));
  Unit* air = born(kFlier, east, Vec2(13.5f, 12.5f));
  // If this failed, the rows for air targets would quietly test a ground target.
  ASSERT_TRUE(air->isFlying());
  for (const KindCase& row : cases) {
    SCOPED_TRACE(row.name);
    west->setMissileType(row.missileType);
    Unit* source = manager()->createUnit(row.source);
    ASSERT_NE(source, nullptr);
    source->setPlayer(west);
    // No tick runs inside the loop, so the sources piled up on one tile never act or fire by
    // themselves.
    logic->addUnit(source, Vec2(5.5f, 5.5f));
    const int bulletId = row.missileType != 0 ? row.missileType : kGun;
    Bullet* bullet = BulletManager::instance(true)->create(source, bulletId, MuzzleData(),
                                                           row.flyingTarget ? air : ground, 0);
    ASSERT_NE(bullet, nullptr);
    // typeid compares the exact class. A dynamic_cast to Bullet would succeed for every kind and
    // prove nothing for the plain Bullet rows.
    EXPECT_EQ(std::type_index(typeid(*bullet)), row.kind);
  }
}

}  // namespace
}  // namespace combattest
