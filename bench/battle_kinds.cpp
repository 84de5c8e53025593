// A think tick of 400 units of every kind in combat: two armies of 200, each
// of the 23 kinds (infantry, vehicles, aircraft, the stealthed tank and
// fighter, the transport plane, the jet fighter) in turn, stand in two blocks
// whose front rows are within firing range of each other. Everybody holds its
// ground: the front rows fire (instant shots, tracked and timed shells, the
// jet fighter's pairs, flames, bombs), the rows behind search for targets
// every other tick and find none in range. Nobody dies: the hit points are
// far beyond what a run takes off (the suicide tanks and spiders, whose attack
// is their end, are given no reach). From 10 to 80 of the units are
// detectors of both kinds, each scanning the units near it every think tick
// and revealing the stealthed ones of the other side.
// One iteration is one think tick with the three logic frames before it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Bullet.h"
#include "battle/unit/Unit.h"
#include "battle/unit/UnitTypes.h"
#include "engine/base/AutoreleasePool.h"
#include "foundation/CFGBattleOther.h"
#include "BenchTables.h"
#include "TwoPlayers.h"

namespace {

constexpr int kUnitCount = 400;
constexpr int kColumns = 20;
// Rows between the two blocks' front rows: the first rows of each are in range.
constexpr float kGap = 4.0f;
constexpr int kGun = 901;
constexpr int kShell = 902;
constexpr int kMissile = 903;
// Detection of both stealthed ground units and stealthed fliers.
constexpr int32_t kSeesBoth = 11;

constexpr int32_t kKinds[] = {
    unittype::kAmericanSoldier, unittype::kEngineer,       unittype::kTeslaTrooper,   unittype::kMutantBug,
    unittype::kRobot,           unittype::kSpy,            unittype::kGrizzlyTank,    unittype::kFlakTank,
    unittype::kLightTank,       unittype::kApocalypseTank, unittype::kMirageTank,     unittype::kHeavyArmorTank,
    unittype::kSuicideTank,     unittype::kRocketCar,      unittype::kArmoredVehicle, unittype::kFireCar,
    unittype::kSpider,          unittype::kFlyMan,         unittype::kBomber,         unittype::kAirShip,
    unittype::kStealthFighter,  unittype::kTransportPlane, unittype::kJFighter};
constexpr int kKindCount = static_cast<int>(sizeof kKinds / sizeof kKinds[0]);

void prepareTables() {
  benchbattle::clearUnitTables();
  CFGBattleOther::loaded = true;  // its defaults
  for (const int32_t kind : kKinds) {
    const bool flier = kind / 1000 == 23;
    CFGUnit& row = benchbattle::addUnitRow(kind, 1000000000, flier ? kMoveAir : kMoveGround);
    row.speed = 2.0f;
    row.viewRange = 8;
    row.hateRange = 8;
    row.maxRange = 5;
    row.airBulletId = row.groundBulletId = kGun;
    if (kind == unittype::kGrizzlyTank || kind == unittype::kHeavyArmorTank || kind == unittype::kRocketCar ||
        kind == unittype::kBomber || kind == unittype::kAirShip) {
      row.airBulletId = 0;
      row.groundBulletId = kShell;
    }
    if (kind == unittype::kJFighter || kind == unittype::kRobot || kind == unittype::kApocalypseTank) {
      row.airBulletId = kMissile;
    }
    // Their own attack ends them: they stand as targets only.
    if (kind == unittype::kSuicideTank || kind == unittype::kSpider) row.maxRange = 0;
    if (kind == unittype::kTransportPlane) {
      row.airBulletId = row.groundBulletId = 0;
      row.maxRange = 0;
      row.loadCapacity = 4;
    }
  }
  CFGBullet& gun = benchbattle::addBulletRow(kGun);
  gun.bulletType = Bullet::kInstant;
  gun.damage = 1;
  gun.attackInterval = 1.0f;
  gun.actionTime = 0.3f;
  CFGBullet& shell = benchbattle::addBulletRow(kShell);
  shell.bulletType = Bullet::kTracking;
  shell.speed = 8.0f;
  shell.damage = 1;
  shell.attackInterval = 2.0f;
  shell.actionTime = 0.5f;
  shell.bombRange = 1;
  shell.bombAttenuation = 0.5f;
  CFGBullet& missile = benchbattle::addBulletRow(kMissile);
  missile.bulletType = Bullet::kTimed;
  missile.speed = 12.0f;
  missile.damage = 1;
  missile.attackInterval = 0.8f;
  missile.actionTime = 0.2f;
}

class MixedArmies {
 public:
  explicit MixedArmies(int detectorCount) : logic_(std::make_unique<BattleLogic>()) {
    prepareTables();
    logic_->setStartDelay(0);
    const auto players = benchbattle::addTwoPlayers(*logic_);
    BattleUnitManager* manager = BattleUnitManager::instance(true);
    const int perSide = kUnitCount / 2;
    const int detectorsPerSide = detectorCount / 2;
    for (int side = 0; side < 2; ++side) {
      for (int k = 0; k < perSide; ++k) {
        const int32_t kind = kKinds[(k + side) % kKindCount];
        Unit* unit = manager->createUnit(kind);
        unit->setPlayer(players[side]);
        unit->setUnitId(logic_->getOnlyUnitId());
        // The west's block above the gap, its front row last; the east's below it, front row first.
        const int row = k / kColumns;
        const float x = static_cast<float>(k % kColumns) + 0.5f;
        const float y = side == 0 ? static_cast<float>(perSide / kColumns - 1 - row) + 0.5f
                                  : static_cast<float>(perSide / kColumns) + kGap + static_cast<float>(row) + 0.5f;
        logic_->addUnit(unit, engine::Vec2(x, y));
        unit->setFightStatus(kFightHold);
        // The detectors spread over the block, front to back.
        if (detectorsPerSide > 0 && k % (perSide / detectorsPerSide) == 0 && k / (perSide / detectorsPerSide) <
                                                                                 detectorsPerSide) {
          unit->getTechnologyEffect().counterStealth = kSeesBoth;
          ++detectors_;
        }
      }
    }
    engine::AutoreleasePool::getInstance().drain();
  }

  ~MixedArmies() { benchbattle::endBattle(logic_); }

  MixedArmies(const MixedArmies&) = delete;
  MixedArmies& operator=(const MixedArmies&) = delete;

  void runThinkTick() { benchbattle::runThinkTick(*logic_); }

  const BattleLogic& logic() const { return *logic_; }
  int detectors() const { return detectors_; }
  int stealthed() const {
    int count = 0;
    for (const LogicUnit* listed : logic_->getUnits()) {
      const Unit* unit = Unit::fromLogic(listed);
      count += unit != nullptr && unit->isStealth() ? 1 : 0;
    }
    return count;
  }

 private:
  std::unique_ptr<BattleLogic> logic_;
  int detectors_ = 0;
};

void BM_MixedKindsThinkTick(benchmark::State& state) {
  const int detectorCount = static_cast<int>(state.range(0));
  MixedArmies armies(detectorCount);
  // Past the first reveals and into the steady exchange of fire.
  for (int warm = 0; warm < 100; ++warm) armies.runThinkTick();
  if (armies.logic().getUnits().size() != static_cast<size_t>(kUnitCount)) {
    state.SkipWithError("a unit died: the battle is not steady");
  }
  if (armies.detectors() != detectorCount) state.SkipWithError("the detectors were not placed as asked");
  size_t bullets = 0;
  for (auto _ : state) {
    armies.runThinkTick();
    bullets += armies.logic().getBullets().size();
  }
  state.SetItemsProcessed(state.iterations() * kUnitCount);
  state.counters["bullets"] = static_cast<double>(bullets) / static_cast<double>(state.iterations());
  state.counters["stealthed"] = armies.stealthed();
}

}  // namespace

BENCHMARK(BM_MixedKindsThinkTick)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);
