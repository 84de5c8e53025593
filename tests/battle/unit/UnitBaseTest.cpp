// The unit base: directions, muzzles, derived values, the think tick's timers
// and counter-stealth scan, the life cycle headless and with a scene, the
// unit list and replication nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitTestKit.h"
#include "battle/unit/UnitDieEvent.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/sprite/Sprite.h"
#include "foundation/CFGTechnologyEffect.h"
#include "info/SettingInfo.h"

namespace {

using unittest::BattleFixture;
using unittest::LayerScene;
using unittest::ProbeUnit;

// Shared ground for the tests: three unit rows and two players from different teams. Row 21001 has
// 125 hit points, view 6, range 7 and speed 2.5, and many expected numbers below are built on
// these values, so a change to the row shifts the results of several tests.
class UnitBaseTest : public BattleFixture {
 protected:
  UnitBaseTest() {
    CFGUnit& rifle = tables.addUnit(21001, 125);
    rifle.viewRange = 6;
    rifle.maxRange = 7;
    rifle.speed = 2.5f;
    // The tests that want a flyer from this row still call setFlying(true) themselves; they do not
    // rely on the move type for it.
    tables.addUnit(23001, 150).moveType = 2;
    CFGUnit& barrack = tables.addUnit(11003, 1500);
    barrack.width = 3;
    barrack.height = 3;
    // The blocked area is smaller than the 3 x 3 footprint: it starts one tile in from the left
    // edge and is 2 wide and 3 high. The offset lets the footprint test tell the two rectangles
    // apart.
    barrack.blockX = 1;
    barrack.blockY = 0;
    barrack.blockWidth = 2;
    barrack.blockHeight = 3;
    red = addPlayer(1, 1);
    blue = addPlayer(2, 2);
  }
  // A frame advances battle time by 25 ms, so four frames make 100 ms, the distance between two
  // think ticks. Countdowns checked through this helper therefore move in steps of 100 ms.
  void thinkTick() { runFrames(4); }

  BattlePlayer* red = nullptr;
  BattlePlayer* blue = nullptr;
};

// Direction 0 lies at 90 degrees and the numbers grow with the angle. With sixteen directions a
// sector is 22.5 degrees wide and centred on its direction; with eight it is 45 degrees wide and
// the results are even numbers.
TEST_F(UnitBaseTest, AnglesFallIntoDirectionSectors) {
  ProbeUnit* unit = ProbeUnit::create(21001);
  struct Case {
    float angle;
    bool sixteen;
    int16_t direction;
  };
  // The values sit on sector edges on purpose. 101.25 is 90 + 11.25, the lower edge of sector 1,
  // and belongs to it; 348.75 likewise opens sector 12. Angles outside the circle are not wrapped:
  // 400 would wrap to 40 and land in sector 14, and -20 would wrap to 340 and land in 11, yet both
  // give 12.
  const Case cases[] = {
      {0.0f, true, 12},     {90.0f, true, 0},     {350.0f, true, 12},  {180.0f, true, 4},
      {348.75f, true, 12},  {101.25f, true, 1},   {270.0f, true, 8},   {-11.25f, true, 12},
      {0.0f, false, 12},    {100.0f, false, 0},   {120.0f, false, 2},  {337.5f, false, 12},
      {400.0f, true, 12},   {-20.0f, true, 12},   {180.0f, false, 4},
  };
  for (const Case& c : cases) {
    unit->setSixteenDirections(c.sixteen);
    EXPECT_EQ(unit->angleToDirection(c.angle), c.direction) << c.angle << (c.sixteen ? " (16)" : " (8)");
  }
  unit->setSixteenDirections(true);
  // Not-a-number fails every comparison, so it must end in the same fallback direction 12 as an
  // angle outside the circle.
  EXPECT_EQ(unit->angleToDirection(std::numeric_limits<float>::quiet_NaN()), 12);
  const engine::Vec2 from(100.0f, 100.0f);
  // Seen from the unit, a target to the left gives 12, above 0, to the right 4 and below 8. That
  // matches angles 0, 90, 180 and 270 in the table above, with y growing upwards.
  EXPECT_EQ(unit->directionByTagetPos(engine::Vec2(200.0f, 100.0f), from), 4);
  EXPECT_EQ(unit->directionByTagetPos(engine::Vec2(100.0f, 200.0f), from), 0);
  EXPECT_EQ(unit->directionByTagetPos(engine::Vec2(0.0f, 100.0f), from), 12);
  EXPECT_EQ(unit->directionByTagetPos(engine::Vec2(100.0f, 0.0f), from), 8);
}

// Two muzzles: rotations 10 + d for muzzle 0 and 50 + d for muzzle 1, offsets (d, 2d).
class TwoMuzzleUnit : public ProbeUnit {
 public:
  static TwoMuzzleUnit* create() { return initAutoreleased(new TwoMuzzleUnit()); }
  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int) const override { return table_; }

 private:
  TwoMuzzleUnit() : ProbeUnit(22001, kUnitClassSoldier) {
    for (int muzzle = 0; muzzle < 2; ++muzzle) {
      for (int d = 0; d <= 8; ++d) {
        // Entries are stored muzzle by muzzle, nine directions each, so muzzle 1 starts at index
        // 9. The rotation tells which entry was read: 52 can only be muzzle 1, direction 2.
        table_.emplace_back(10.0f + 40.0f * muzzle + d, engine::Vec2(float(d), 2.0f * d));
      }
    }
    setMuzzleCount(2);
  }
  std::vector<MuzzleSparkInfo> table_;
};

// Passing -1 as the muzzle makes the unit step through its muzzles from shot to shot, while 0 asks
// for muzzle 0 directly. The table covers directions 0 to 8, so larger ones have to be served by
// mirroring.
TEST_F(UnitBaseTest, MuzzlesTakeTurnsAndMirroredDirectionsMirrorTheEntry) {
  TwoMuzzleUnit* unit = TwoMuzzleUnit::create();
  // Height and logical scale both enter the muzzle position: half of 40 lifts it by 20, and the
  // table offsets are halved too.
  unit->setHeight(40);
  unit->setLogicalScale(0.5f);
  unit->setPosition(engine::Vec2(100.0f, 200.0f));
  // Node scale is presentation: a selection pulse must not move the muzzle.
  unit->setScale(3.0f);
  std::vector<float> rotations;
  for (int shot = 0; shot < 4; ++shot) rotations.push_back(unit->getMuzzleData(0, 2, -1).rotation);
  EXPECT_EQ(rotations, (std::vector<float>{12.0f, 52.0f, 12.0f, 52.0f}));

  const MuzzleData straight = unit->getMuzzleData(0, 6, 0);
  EXPECT_FLOAT_EQ(straight.rotation, 16.0f);
  EXPECT_EQ(straight.position, engine::Vec2(103.0f, 226.0f));  // (100 + 6 * 0.5, 200 + 40 * 0.5 + 12 * 0.5)
  const MuzzleData mirrored = unit->getMuzzleData(0, 10, 0);  // direction 10 draws direction 6 mirrored
  // Direction 10 reads entry 16 - 10 = 6. Mirroring turns the rotation into 180 - 16 = 164 and
  // flips the sign of the x offset, so x becomes 100 - 3 = 97 while y stays at 226.
  EXPECT_FLOAT_EQ(mirrored.rotation, 180.0f - 16.0f);
  EXPECT_EQ(mirrored.position, engine::Vec2(97.0f, 226.0f));
  const MuzzleData base = ProbeUnit::create(21001)->getMuzzleData(0, 3, 0);
  // Without a muzzle table of its own the unit derives the rotation from the direction: 90 + 22.5
  // * 3 = 157.5 degrees.
  EXPECT_FLOAT_EQ(base.rotation, 90.0f + 22.5f * 3);
}

// Technology and upgrade bonuses are kept apart and summed with the table row when a getter is
// called, so writing to either effect shows at once. The hit point sum is truncated only at the
// end, which is why 150.5 gives 150.
TEST_F(UnitBaseTest, DerivedValuesAddTheBonusesToTheRow) {
  ProbeUnit* unit = ProbeUnit::create(21001);
  unit->getTechnologyEffect().hpMax = 20;
  unit->getUpgradeEffect().hpMax = 5.5f;
  unit->getTechnologyEffect().view = 1;
  unit->getUpgradeEffect().firingRangeMax = 2;
  unit->getTechnologyEffect().moveSpeed = 0.5f;
  EXPECT_EQ(unit->getHpMax(), 150);  // int(125 + 20 + 5.5)
  EXPECT_EQ(unit->getView(), 7);
  EXPECT_EQ(unit->getFiringRangeMax(), 9);
  EXPECT_FLOAT_EQ(unit->getMoveSpeed(), 3.0f);
  EXPECT_FLOAT_EQ(unit->getTurnSpeed(), 24.0f);
  EXPECT_EQ(unit->getMoveType(), 1);
  EXPECT_EQ(unit->getAttackType(), kAttackNone);

  // An id without a table row must still give a usable unit: the derived values fall back to zero,
  // the footprint has no size and the unit cannot move.
  ProbeUnit* rowless = ProbeUnit::create(29999);
  EXPECT_EQ(rowless->getConfig(), nullptr);
  EXPECT_EQ(rowless->getHpMax(), 0);
  EXPECT_EQ(rowless->getUseRectByTile(engine::Vec2(3.0f, 4.0f)), engine::Rect(3.0f, 4.0f, 0.0f, 0.0f));
  EXPECT_FALSE(rowless->canMove());

  // Negative hit points are clamped to 0. Fullness is measured against the maximum with bonuses,
  // 150, so 149 is not full although it exceeds the row's 125.
  unit->setHp(-5);
  EXPECT_EQ(unit->getHp(), 0);
  unit->setHp(149);
  EXPECT_FALSE(unit->isHpFull());
  unit->setHp(150);
  EXPECT_TRUE(unit->isHpFull());
}

// Matching entries of the owner's upgrade list are summed into the unit at birth, so they have to
// be in the list before the unit is created. The entry for type 23001 carries a bonus of 1000 to
// make a missing type filter obvious.
TEST_F(UnitBaseTest, BirthAddsTheOwnersUpgradesOfTheUnitsTypeAndStartsAtFullHitPoints) {
  UpgradeEffect first;
  first.word = 3;
  first.moveSpeed = 0.25f;
  first.hpMax = 10.0f;
  first.firingRangeMax = 1;
  first.factors[1] = 0.5f;
  UpgradeEffect second = first;
  second.word = 9;
  UpgradeEffect otherType;
  otherType.hpMax = 1000.0f;
  red->getUpgrades().push_back({21001, first});
  red->getUpgrades().push_back({23001, otherType});
  red->getUpgrades().push_back({21001, second});

  ProbeUnit* unit = probe(21001, red, engine::Vec2(1.0f, 1.0f));
  const UpgradeEffect& bonus = unit->getUpgradeEffect();
  EXPECT_EQ(bonus.word, 9u);  // the first member is taken as it stands, the later entry last
  EXPECT_FLOAT_EQ(bonus.moveSpeed, 0.5f);
  EXPECT_FLOAT_EQ(bonus.hpMax, 20.0f);
  EXPECT_EQ(bonus.firingRangeMax, 2);
  EXPECT_FLOAT_EQ(bonus.factors[1], 1.0f);
  // 125 from the row plus 10 from each of the two matching entries. Current hit points are filled
  // after the bonuses are in, otherwise the unit would start at 125 of 145.
  EXPECT_EQ(unit->getHpMax(), 145);
  EXPECT_EQ(unit->getHp(), 145);
  EXPECT_FLOAT_EQ(unit->getMoveSpeed(), 3.0f);

  // Another owner's upgrades do not reach the unit.
  EXPECT_FLOAT_EQ(probe(21001, blue, engine::Vec2(3.0f, 3.0f))->getUpgradeEffect().hpMax, 0.0f);
}

// Raising the maximum keeps the ratio of current to maximum hit points. 100 of 125 is 0.8, so the
// first row gives 200 of 250 and the second 300 of 375; expected hit points follow.
TEST_F(UnitBaseTest, TechnologyAddsItsBonusesAndKeepsTheHitPointShare) {
  ProbeUnit* unit = probe(21001, red, engine::Vec2(1.0f, 1.0f));
  unit->setHp(100);  // 100 of 125
  CFGTechnologyEffect row;
  row.effectKind = 7;
  row.hp = 125;
  row.maxRange = 2;
  row.counterStealth = 11;
  row.speed = 0.5f;
  unit->addTechnologyEffect(row);
  unit->addTechnologyEffect(row);
  EXPECT_EQ(unit->getTechnologyEffect().first, 7);
  EXPECT_EQ(unit->getHpMax(), 375);
  EXPECT_EQ(unit->getHp(), 300);  // 100 / 125 of 250, then of 375
  EXPECT_EQ(unit->getExpectHp(), 300);
  // The bonuses accumulate over both calls: range 7 + 2 + 2 = 11, speed 2.5 + 0.5 + 0.5 = 3.5.
  EXPECT_EQ(unit->getFiringRangeMax(), 11);
  EXPECT_FLOAT_EQ(unit->getMoveSpeed(), 3.5f);
  EXPECT_TRUE(unit->isGroundCounterStealth());
  EXPECT_TRUE(unit->isAirCounterStealth());
}

TEST_F(UnitBaseTest, TileMovesThePointAndTheFootprint) {
  Unit* barrack = probe(11003, red, engine::Vec2(10.0f, 10.0f), kUnitClassBuilding);
  // The footprint is centred on the tile: 10 - 3 / 2 = 8.5. The blocked area adds its own offset
  // of (1, 0) to that corner, giving (9.5, 8.5).
  EXPECT_EQ(barrack->getUseRect(), engine::Rect(8.5f, 8.5f, 3.0f, 3.0f));
  EXPECT_EQ(barrack->getBlockRect(), engine::Rect(9.5f, 8.5f, 2.0f, 3.0f));
  const engine::Vec2 point = barrack->getPosition();
  EXPECT_EQ(barrack->pointToTile(point), engine::Vec2(10.0f, 10.0f));
  // Setting the scene point moves the tile with it.
  barrack->setPosition(barrack->tileToPoint(engine::Vec2(12.0f, 11.0f)));
  EXPECT_EQ(barrack->getTile(), engine::Vec2(12.0f, 11.0f));
  EXPECT_EQ(barrack->getBlockRect(), engine::Rect(11.5f, 9.5f, 2.0f, 3.0f));
  // A lower y gives a higher order, so units nearer the bottom of the screen are drawn in front.
  // Flyers get 40000 on top, which keeps them above ground units.
  EXPECT_EQ(barrack->getLocalZOrder(), 20000 - int(barrack->getPosition().y));
  Unit* flyer = probe(23001, red, engine::Vec2(10.0f, 10.0f));
  flyer->setFlying(true);
  // The tile is set again after the flying flag, so the order checked next comes from a placement
  // made with the flag already up.
  flyer->setTile(engine::Vec2(10.0f, 10.0f));
  EXPECT_EQ(flyer->getLocalZOrder(), 40000 + 20000 - int(flyer->getPosition().y));
}

// With hit points at 0 the tick must leave early: neither countdown moves and the normal status
// step is not run. battleUpdate is called directly, so the unit is not first taken off the list by
// the logic.
TEST_F(UnitBaseTest, DeadUnitDoesNothingAtTheThinkTick) {
  beginBattle();
  ProbeUnit* unit = probe(21001, red, engine::Vec2(5.0f, 5.0f));
  unit->setRevealCountdown(100);
  unit->setTimeExpose(2, 10);
  unit->setHp(0);
  unit->battleUpdate(0);
  EXPECT_EQ(unit->getRevealCountdown(), 100);
  EXPECT_EQ(unit->getExposure(2), 10);
  EXPECT_EQ(unit->count("fightStatusNormal"), 0);
}

TEST_F(UnitBaseTest, ExpectedHitPointsLastOneSecondAndExposureCountsDown) {
  beginBattle();
  ProbeUnit* kept = probe(21001, red, engine::Vec2(5.0f, 5.0f));
  ProbeUnit* reset = probe(21001, red, engine::Vec2(6.0f, 6.0f));
  kept->setExpectHp(50);
  // The stamp of `reset` lies 1001 ms before its next think tick.
  runFrames(4);
  // The arithmetic below needs a stamp taken exactly on a think tick; otherwise the ages 900, 1000
  // and 1100 ms would be off by up to three frames.
  ASSERT_EQ(logic->getBattleTime() % 100, 0);
  const int32_t stampedAt = logic->getBattleTime();
  kept->setExpectHp(50);
  runFrames(36);
  EXPECT_EQ(logic->getBattleTime() - stampedAt, 900);
  runFrames(4);
  EXPECT_EQ(kept->getExpectHp(), 50);  // 1000 ms: kept
  reset->setExpectHp(40);
  runFrames(4);
  // The limit is exclusive: an age of exactly 1000 ms survived the tick before, and the next tick
  // finds 1100 ms, restores the current hit points and clears the stamp to 0.
  EXPECT_EQ(kept->getExpectHp(), 125);  // 1100 ms: reset to hp
  EXPECT_EQ(kept->getExpectHpStamp(), 0);

  // Exposure is counted in think ticks, not milliseconds: 100 needs a hundred ticks to reach 0. A
  // finished entry remains in the map with value 0, so the size must not be read as the number of
  // active exposures.
  kept->setTimeExpose(2, 100);
  kept->setTimeExpose(3, 1);
  for (int tick = 0; tick < 99; ++tick) thinkTick();
  EXPECT_EQ(kept->getExposure(2), 1);
  thinkTick();
  EXPECT_EQ(kept->getExposure(2), 0);
  EXPECT_EQ(kept->getExposureMap().size(), 2u);  // entries stay
}

// Checks stamps taken on and off the tick grid. Expected hit points are examined at think ticks,
// so a stamp that expires between two ticks stays in force until the next one.
TEST_F(UnitBaseTest, ExpectedHitPointsSetExactly1001MsBeforeAThinkTickAreReset) {
  logic->setStartDelay(0);
  ProbeUnit* unit = probe(21001, red, engine::Vec2(5.0f, 5.0f));
  runFrames(4);  // battle time 100
  unit->setExpectHp(60);
  runFrames(40);  // think tick at 1100: 1000 ms, kept
  EXPECT_EQ(unit->getExpectHp(), 60);
  // A stamp 1001 ms old needs a non-tick stamp time: stamp at 125.
  unit->resetExpectHp();
  runFrames(1);  // 1125
  unit->setExpectHp(70);
  // 39 frames of 25 ms are 975 ms, which leads from 1125 to the tick at 2100. The value passes
  // 1000 ms of age just after that tick and is therefore dropped only at 2200.
  runFrames(39);  // tick at 2100: 975 ms, kept
  EXPECT_EQ(unit->getExpectHp(), 70);
  runFrames(4);  // tick at 2200: 1075 ms, reset
  EXPECT_EQ(unit->getExpectHp(), 125);
}

// The countdown spans thirty think ticks. A value of -1 means no countdown is running: selecting
// the unit sets it at once, which keeps the bar shown, and hiding the bar sets it so that the hook
// fires once.
TEST_F(UnitBaseTest, HitPointBarHidesAfterItsCountdownUnlessSelected) {
  beginBattle();
  ProbeUnit* hit = probe(21001, red, engine::Vec2(5.0f, 5.0f));
  ProbeUnit* chosen = probe(21001, red, engine::Vec2(6.0f, 5.0f));
  hit->setHpBarCountdown(Unit::kHpBarShowMs);
  chosen->setHpBarCountdown(Unit::kHpBarShowMs);
  chosen->selected();
  EXPECT_EQ(chosen->getHpBarCountdown(), -1);
  for (int tick = 0; tick < 29; ++tick) thinkTick();
  EXPECT_EQ(hit->count("hideHP(true)"), 0);
  thinkTick();
  EXPECT_EQ(hit->count("hideHP(true)"), 1);
  EXPECT_EQ(hit->getHpBarCountdown(), -1);
  EXPECT_EQ(chosen->count("hideHP(true)"), 0);
}

// The detector has range 7. The hidden soldier is 4 tiles away and the flyer 3, both in reach,
// while the last unit at 15 tiles is not. Detection starts a countdown first; stealth is lost when
// that countdown ends.
TEST_F(UnitBaseTest, DetectorRevealsStealthFiveSecondsAfterFirstDetection) {
  beginBattle();
  // The hidden units come first in the list: the detector's scan is the last
  // word of each think tick.
  ProbeUnit* hidden = probe(21001, blue, engine::Vec2(9.0f, 5.0f));
  hidden->setStealthFlag(true);
  ProbeUnit* hiddenFlyer = probe(23001, blue, engine::Vec2(8.0f, 5.0f));
  hiddenFlyer->setFlying(true);
  hiddenFlyer->setStealthFlag(true);
  ProbeUnit* farAway = probe(21001, blue, engine::Vec2(20.0f, 5.0f));
  farAway->setStealthFlag(true);
  ProbeUnit* detector = probe(21001, red, engine::Vec2(5.0f, 5.0f));
  detector->getTechnologyEffect().counterStealth = 1;  // ground stealth

  thinkTick();
  EXPECT_EQ(hidden->getRevealCountdown(), 5000);
  EXPECT_EQ(hidden->getStealthRegainCountdown(), 20000);
  EXPECT_TRUE(hidden->isStealth());
  EXPECT_EQ(detector->count("counterStealthRangeShowForEnemy"), 1);
  EXPECT_EQ(hiddenFlyer->getRevealCountdown(), 0);  // a ground detector ignores flyers
  EXPECT_EQ(farAway->getRevealCountdown(), 0);
  // The detecting tick leaves 5000 ms, and 49 further ticks take off 4900. The fiftieth uses up
  // the last 100 ms and ends stealth.
  for (int tick = 0; tick < 49; ++tick) thinkTick();
  EXPECT_TRUE(hidden->isStealth());
  thinkTick();
  EXPECT_FALSE(hidden->isStealth());  // 5000 ms after detection
  // Out of range the unit regains stealth 20000 ms after it was last seen.
  hidden->setTile(engine::Vec2(30.0f, 30.0f));
  // While the unit was in range each scan set the regain time back to 20000 ms. After the move it
  // runs down freely, so 200 ticks are needed and after 199 the unit is still visible.
  for (int tick = 0; tick < 199; ++tick) thinkTick();
  EXPECT_FALSE(hidden->isStealth());
  thinkTick();
  EXPECT_TRUE(hidden->isStealth());
}

// Ranges are resolved to hundredths of a tile: int(distance × 100) is compared
// with range × 100, so 3.005 tiles is still inside a range of 3.
TEST_F(UnitBaseTest, DetectionRangeIsComparedInHundredthsOfATile) {
  beginBattle();
  struct Case {
    const char* name;
    float distance;
    bool revealed;
  };
  const Case cases[] = {{"3.00 tiles", 3.0f, true}, {"3.005 tiles", 3.005f, true}, {"3.01 tiles", 3.01f, false}};
  std::vector<ProbeUnit*> hidden;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The rows lie 10 tiles apart, well beyond the range of 3, so a detector cannot reveal the
    // hidden unit of another case.
    const float row = 5.0f + 10.0f * static_cast<float>(i);
    hidden.push_back(probe(21001, blue, engine::Vec2(5.0f + cases[i].distance, row)));
    hidden.back()->setStealthFlag(true);
    ProbeUnit* detector = probe(21001, red, engine::Vec2(5.0f, row));
    detector->getTechnologyEffect().counterStealth = 1;
    detector->getTechnologyEffect().firingRangeMax = -4;  // 7 - 4: a range of 3
    ASSERT_EQ(detector->getFiringRangeMax(), 3);
  }
  thinkTick();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    // 3.005 tiles become 300, which equals the limit of 300 and counts as inside; 3.01 tiles
    // become 301 and fall outside.
    EXPECT_EQ(hidden[i]->getRevealCountdown() == 5000, cases[i].revealed);
  }
}

TEST_F(UnitBaseTest, DetectorOfBothKindsSeesGroundAndAir) {
  beginBattle();
  ProbeUnit* ground = probe(21001, blue, engine::Vec2(6.0f, 5.0f));
  ground->setStealthFlag(true);
  ProbeUnit* airOnly = probe(21001, red, engine::Vec2(5.0f, 5.0f));
  // The two digits select the kinds: 1 detects ground units, 10 air units and 11 both.
  airOnly->getTechnologyEffect().counterStealth = 10;
  thinkTick();
  EXPECT_EQ(ground->getRevealCountdown(), 0);  // an air detector never reveals ground units
  airOnly->getTechnologyEffect().counterStealth = 11;
  thinkTick();
  EXPECT_EQ(ground->getRevealCountdown(), 5000);
}

// Runs the same life cycle twice, without and with a scene, to show that the scene adds its own
// step but leaves the order of the others alone. The tile is set before the unit enters the scene,
// and onBorn comes last, when both are in place.
TEST_F(UnitBaseTest, LifeCycleRunsTheHooksInOrderHeadlessAndWithAScene) {
  for (const bool withScene : {false, true}) {
    LayerScene scene;
    logic->setScene(withScene ? &scene : nullptr);
    ProbeUnit* unit = ProbeUnit::create(21001);
    unit->retain();  // the test's own reference, instead of the pool's
    // Draining the pool drops the creation reference, leaving the test's own. The count of 1
    // checked at the end then proves that the list and the scene have given back theirs.
    engine::AutoreleasePool::getInstance().drain();
    unit->setPlayer(red);
    unit->setUnitId(logic->getOnlyUnitId());
    logic->addUnit(unit, engine::Vec2(4.0f, 6.0f));
    if (withScene) {
      EXPECT_EQ(unit->calls, (std::vector<std::string>{"setBattleLogic", "setTile", "scene.addUnit", "onBorn"}));
    } else {
      EXPECT_EQ(unit->calls, (std::vector<std::string>{"setBattleLogic", "setTile", "onBorn"}));
    }
    EXPECT_EQ(unit->getHp(), 125);
    EXPECT_EQ(unit->getExpectHp(), 125);
    EXPECT_EQ(unit->getParent() != nullptr, withScene);
    EXPECT_EQ(unit->getUnitLayerIndex(), withScene ? kGroundUnitLayer : -1);
    if (withScene) {
      EXPECT_EQ(scene.calls, std::vector<std::string>{"addUnit"});
    }
    // Death: the unit is removed from the scene (no fade while the effects are
    // off) and dropped from the list at the next think tick.
    SettingInfo::instance(true)->setEffectsOpen(false);
    unit->setHp(0);
    unit->onDie(nullptr, nullptr);
    unit->dieAndRemoveSelf();
    EXPECT_EQ(unit->getParent(), nullptr);
    logic->setStartDelay(0);
    while (logic->getBattleTime() % 100 != 75) runFrames(1);
    // The loop above stops at 75 ms past a full tick, so this single frame reaches the think tick
    // that drops the dead unit.
    runFrames(1);
    EXPECT_TRUE(logic->getUnits().empty());
    EXPECT_EQ(unit->getReferenceCount(), 1);
    unit->release();
    // The settings object is shared beyond this test, so the switch is put back; otherwise later
    // tests would run without death effects.
    SettingInfo::instance(true)->setEffectsOpen(true);
    logic->setScene(nullptr);
  }
}

// With effects on, dieAndRemoveSelf starts a fade instead of detaching the unit, so it still has
// its parent and one running action afterwards. Posting the event and crediting the kill do not
// wait for the fade.
TEST_F(UnitBaseTest, DeathFadesWithEffectsOnAndASceneAndPostsTheDeath) {
  LayerScene scene;
  logic->setScene(&scene);
  ProbeUnit* unit = probe(21001, red, engine::Vec2(4.0f, 6.0f));
  ProbeUnit* killer = probe(21001, blue, engine::Vec2(5.0f, 6.0f));
  std::vector<std::pair<Unit*, Unit*>> deaths;
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  engine::EventListenerCustom* listener = events->addCustomEventListener(kEventUnitDie, [&](engine::CustomEvent* e) {
    const auto* record = static_cast<const UnitDieEvent*>(e->getUserData());
    deaths.push_back({record->dead, record->killer});
  });
  unit->setHp(0);
  unit->onDie(killer, blue);
  unit->dieAndRemoveSelf();
  // The listener captures the local vector by reference and must be gone before that vector goes
  // out of scope.
  events->removeEventListener(listener);
  EXPECT_EQ(deaths, (std::vector<std::pair<Unit*, Unit*>>{{unit, killer}}));
  EXPECT_EQ(unit->getParent(), scene.layers[kGroundUnitLayer]);  // fading out first
  EXPECT_EQ(unit->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(unit->count("hideHP(false)"), 1);
  EXPECT_EQ(blue->getTotalKillCount(), 1);
  // The scene lives on this test's stack, while the logic belongs to the fixture and outlives it;
  // the pointer has to be cleared first.
  logic->setScene(nullptr);
}

TEST_F(UnitBaseTest, UnitListKeepsOrderIdsComeFromTheCounterAndRemovalKeepsOrder) {
  beginBattle();
  // The counter is raised before it is handed out, so a start of 500 gives 501 to the first unit.
  logic->setUnitIdCounter(500);
  std::vector<ProbeUnit*> units;
  for (int i = 0; i < 5; ++i) units.push_back(probe(21001, red, engine::Vec2(float(i), 1.0f)));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(units[i]->getUnitId(), 501 + i);
  units[1]->setHp(0);
  units[3]->setHp(0);
  runFrames(4);
  std::vector<int32_t> ids;
  for (const LogicUnit* unit : logic->getUnits()) ids.push_back(unit->getUnitId());
  // Units 502 and 504 died. The survivors close up without changing places, as opposed to a
  // removal that swaps in the last element.
  EXPECT_EQ(ids, (std::vector<int32_t>{501, 503, 505}));
  // A second tick is needed to see the new index: 505 moved from position 4 to 2 when the first
  // tick removed the dead.
  runFrames(4);
  EXPECT_EQ(units[4]->indexes.back(), 2);  // think ticks pass the list index
}

// A replication node is created on the first request for a layer and handed out again afterwards.
// It copies the unit's position and order, is shown and hidden with it, and leaves its layer when
// the unit is removed. A layer index the scene does not have gives null.
TEST_F(UnitBaseTest, ReplicationNodesFollowTheUnitAndItsVisibility) {
  LayerScene scene;
  logic->setScene(&scene);
  ProbeUnit* unit = probe(21001, red, engine::Vec2(4.0f, 6.0f));
  engine::Node* shadow = unit->getReplicationNodeWithLayerIndex(0);
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->getParent(), scene.layers[0]);
  EXPECT_EQ(unit->getReplicationNodeWithLayerIndex(0), shadow);
  EXPECT_EQ(unit->getReplicationNodeWithLayerIndex(6), nullptr);
  unit->setTile(engine::Vec2(8.0f, 8.0f));
  EXPECT_EQ(shadow->getPosition(), unit->getPosition());
  EXPECT_EQ(shadow->getLocalZOrder(), unit->getLocalZOrder());
  // Hiding the node by hand makes it visible whether the next call reached it: only a real change
  // of the unit's visibility is passed on.
  shadow->setVisible(false);
  unit->setVisible(true);  // already visible: the replication nodes are not touched
  EXPECT_FALSE(shadow->isVisible());
  unit->setVisible(false);
  EXPECT_FALSE(shadow->isVisible());
  unit->setVisible(true);
  EXPECT_TRUE(shadow->isVisible());
  unit->removeFromParentAndCleanup(true);
  EXPECT_EQ(shadow->getParent(), nullptr);
  EXPECT_EQ(scene.layers[0]->getChildrenCount(), 0u);
  logic->setScene(nullptr);
  // Headless there is no layer to put them in.
  EXPECT_EQ(probe(21001, red, engine::Vec2(1.0f, 1.0f))->getReplicationNodeWithLayerIndex(0), nullptr);
}

// A held target owns one reference, released when the slot is cleared. Setting a target also
// restarts the chase time. Index 3 and negative indexes are ignored or read as null, so they must
// not leave a reference behind.
TEST_F(UnitBaseTest, TargetsAreRetainedWhileHeld) {
  ProbeUnit* unit = probe(21001, red, engine::Vec2(1.0f, 1.0f));
  ProbeUnit* enemy = probe(21001, blue, engine::Vec2(2.0f, 1.0f));
  const int before = enemy->getReferenceCount();
  unit->setChaseTime(900);
  unit->setTarget(enemy, 0);
  EXPECT_EQ(enemy->getReferenceCount(), before + 1);
  EXPECT_EQ(unit->getTarget(0), enemy);
  EXPECT_EQ(unit->getChaseTime(), 0);
  unit->setTarget(enemy, 3);  // no such slot
  EXPECT_EQ(unit->getTarget(3), nullptr);
  EXPECT_EQ(unit->getTarget(-1), nullptr);
  // The cast gives the null pointer a type, so that the intended overload of setTarget is chosen.
  unit->setTarget(static_cast<LogicUnit*>(nullptr), 0);
  EXPECT_EQ(enemy->getReferenceCount(), before);
}

// The targets form reference cycles: a and b hold each other, and b holds itself. Reference
// counting alone would never free them, so tearing down the battle has to clear the target slots.
TEST_F(UnitBaseTest, UnitsAimingAtEachOtherAreFreedWithTheBattle) {
  ProbeUnit* a = probe(21001, red, engine::Vec2(1.0f, 1.0f));
  ProbeUnit* b = probe(21001, blue, engine::Vec2(2.0f, 1.0f));
  a->setTarget(b, 0);
  b->setTarget(a, 0);
  b->setTarget(b, 2);
  // The pool's references go first, and the counter is read after that, so the difference of 2
  // comes from the teardown alone.
  engine::AutoreleasePool::getInstance().drain();
  const int before = ProbeUnit::destroyedCount();
  // The manager is detached before the logic is destroyed, so it is not left pointing at a dead
  // object.
  manager()->setBattleLogic(nullptr);
  logic.reset();
  EXPECT_EQ(ProbeUnit::destroyedCount(), before + 2);
}

// A unit without an owner counts as allied only while there is no local player either. Once a
// local player is set, the unit needs an owner on the same team.
TEST_F(UnitBaseTest, AllianceFollowsTheLocalPlayersTeam) {
  ProbeUnit* neutral = probe(21001, nullptr, engine::Vec2(1.0f, 1.0f));
  ProbeUnit* ours = probe(21001, red, engine::Vec2(2.0f, 1.0f));
  EXPECT_TRUE(neutral->isAllianceUnit());  // no owner and no local player
  EXPECT_FALSE(ours->isAllianceUnit());
  logic->setSelf(red);
  EXPECT_FALSE(neutral->isAllianceUnit());
  EXPECT_TRUE(ours->isAllianceUnit());
  logic->setSelf(blue);
  EXPECT_FALSE(ours->isAllianceUnit());
}

TEST_F(UnitBaseTest, BoundingBoxUnitesTheSpritesAndScalesWithTheUnit) {
  ProbeUnit* unit = ProbeUnit::create(21001);
  EXPECT_EQ(unit->getBoundingBox(), engine::Rect(0.0f, 0.0f, 0.0f, 0.0f));
  engine::Sprite* body = engine::Sprite::create();
  body->setTextureRect(engine::Rect(0.0f, 0.0f, 40.0f, 20.0f));
  body->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  engine::Sprite* gun = engine::Sprite::create();
  gun->setTextureRect(engine::Rect(0.0f, 0.0f, 10.0f, 10.0f));
  // Anchored at its bottom centre and placed at y 15, the gun covers (-5, 15) to (5, 25). It
  // raises the top of the box from 10 to 25 and leaves the width to the body.
  gun->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  gun->setPosition(0.0f, 15.0f);
  unit->addChild(body);
  unit->addChild(gun);
  unit->setMainSprite(body);
  unit->setSecondSprite(gun);
  unit->setPosition(engine::Vec2(100.0f, 50.0f));
  unit->setScale(2.0f);
  // Union (-20, -10) to (20, 25), doubled, moved to (100, 50).
  EXPECT_EQ(unit->getBoundingBox(), engine::Rect(60.0f, 30.0f, 80.0f, 70.0f));
  EXPECT_STREQ(Unit::statusString(kUnitStatusMove), "move");
  EXPECT_STREQ(Unit::statusString(kUnitStatusStandAlt), "stand");
  EXPECT_EQ(Unit::getColorByColorId(3), engine::Color3B(50, 188, 71));
  EXPECT_EQ(Unit::getColorByColorId(9), engine::Color3B(255, 255, 255));
}

}  // namespace
