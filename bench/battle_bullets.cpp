// Bullets in flight: 100 to 400 shells fly between two armies of 100 soldiers
// each, ten tiles apart. Every shell is a tank shell with its tracking flight
// (a unit action stepped in every logic frame, which moves the shell's tile)
// and a blast of one tile at its hit, which looks for victims near the blast
// among the battle's units. The soldiers neither move nor shoot and do not
// die; the shells are topped up to the count between timed steps, their hits
// spread over the five seconds a flight lasts.
// - BM_BulletsLogicFrame: one logic frame without a think tick (the flights).
// - BM_BulletsThinkTick: the logic frame that ends in a think tick (every
//   bullet's think step: the hits due and their blasts, besides the flights).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Bullet.h"
#include "battle/unit/BulletManager.h"
#include "battle/unit/Unit.h"
#include "battle/unit/UnitTypes.h"
#include "engine/base/AutoreleasePool.h"
#include "foundation/CFGBattleOther.h"
#include "BenchTables.h"
#include "TwoPlayers.h"

namespace {

constexpr int kShell = 902;
constexpr int kSoldiersPerSide = 100;
constexpr int kColumns = 10;
constexpr float kGap = 10.0f;  // tiles between the two blocks

void prepareTables() {
  benchbattle::clearUnitTables();
  CFGBattleOther::loaded = true;  // its defaults
  for (const int type : {unittype::kAmericanSoldier, unittype::kGrizzlyTank}) {
    // Nobody dies: the count of bullets stays what it is.
    CFGUnit& row = benchbattle::addUnitRow(type, 1000000000, 1);
    row.viewRange = 4;
    row.maxRange = 3;
    row.groundBulletId = kShell;
  }
  CFGBullet& shell = benchbattle::addBulletRow(kShell);
  shell.bulletType = Bullet::kTimed;
  shell.speed = 2.0f;  // tiles per second: about five seconds over the gap
  shell.damage = 1;
  shell.attackInterval = 1.0f;
  shell.bombRange = 1;
  shell.bombAttenuation = 0.5f;
}

class Barrage {
 public:
  explicit Barrage(int bulletCount) : logic_(std::make_unique<BattleLogic>()), bulletCount_(bulletCount) {
    prepareTables();
    logic_->setStartDelay(0);
    const auto players = benchbattle::addTwoPlayers(*logic_);
    BattleUnitManager* manager = BattleUnitManager::instance(true);
    for (int side = 0; side < 2; ++side) {
      for (int k = 0; k < kSoldiersPerSide; ++k) {
        // One tank a side fires the shells; the others stand and take them.
        Unit* unit = manager->createUnit(k == 0 ? unittype::kGrizzlyTank : unittype::kAmericanSoldier);
        unit->setPlayer(players[side]);
        unit->setUnitId(logic_->getOnlyUnitId());
        const float x = static_cast<float>(k % kColumns) + (side == 0 ? 0.0f : kColumns - 1 + kGap);
        const float y = static_cast<float>(k / kColumns);
        logic_->addUnit(unit, engine::Vec2(x + 0.5f, y + 0.5f));
        unit->setFightStatus(kFightHold);
        // Neither walks nor fires by itself: the tanks are locked (a shell of
        // a disabled source would be cancelled), the others disabled (a
        // locked unit cannot be hit).
        if (k == 0) {
          unit->setOperatingLock(true);
        } else {
          unit->getMutableEffectInfo().disabled = true;
        }
        (side == 0 ? west_ : east_).push_back(unit);
      }
    }
    // Shells leave a few at a time, so their hits spread over the flight.
    while (static_cast<int>(logic_->getBullets().size()) < bulletCount_) {
      topUp(bulletCount_ / 50 + 1);
      step();
    }
    engine::AutoreleasePool::getInstance().drain();
  }
  ~Barrage() {
    BattleUnitManager::instance(true)->setBattleLogic(nullptr);
    logic_.reset();
    engine::AutoreleasePool::getInstance().drain();
  }
  Barrage(const Barrage&) = delete;
  Barrage& operator=(const Barrage&) = delete;

  bool nextFrameThinks() const { return logic_->getThinkElapsed() + BattleLogic::kFrameMs >= BattleLogic::kThinkMs; }
  void step() {
    logic_->setServerTime(logic_->getBattleTime() + BattleLogic::kFrameMs);
    logic_->runOneFrame();
  }
  // Fires shells until `count` more are in flight or the count is reached,
  // each from a side's tank at a soldier of the other side, in turn.
  void topUp(int count = 1 << 30) {
    for (int made = 0; made < count && static_cast<int>(logic_->getBullets().size()) < bulletCount_; ++made) {
      const bool fromWest = (next_ % 2) == 0;
      Unit* source = fromWest ? west_.front() : east_.front();
      const std::vector<Unit*>& targets = fromWest ? east_ : west_;
      Unit* target = targets[1 + (next_ / 2) % (targets.size() - 1)];
      ++next_;
      const MuzzleData muzzle = source->getMuzzleData(kShell, source->getDirectionGun(), -1);
      if (Bullet* shell = BulletManager::instance(true)->create(source, target, kShell, muzzle, engine::Vec2(), 0)) {
        logic_->addUnit(shell);
      }
    }
  }
  size_t inFlight() const { return logic_->getBullets().size(); }

 private:
  std::unique_ptr<BattleLogic> logic_;
  int bulletCount_;
  std::vector<Unit*> west_;
  std::vector<Unit*> east_;
  int next_ = 0;
};

void BM_BulletsLogicFrame(benchmark::State& state) {
  const int bullets = static_cast<int>(state.range(0));
  Barrage barrage(bullets);
  for (auto _ : state) {
    if (barrage.nextFrameThinks()) {
      state.PauseTiming();
      barrage.step();
      barrage.topUp();
      engine::AutoreleasePool::getInstance().drain();
      state.ResumeTiming();
    }
    barrage.step();
  }
  state.counters["in_flight"] = static_cast<double>(barrage.inFlight());
  state.SetItemsProcessed(state.iterations() * bullets);
}

void BM_BulletsThinkTick(benchmark::State& state) {
  const int bullets = static_cast<int>(state.range(0));
  Barrage barrage(bullets);
  for (auto _ : state) {
    state.PauseTiming();
    while (!barrage.nextFrameThinks()) barrage.step();
    barrage.topUp();
    engine::AutoreleasePool::getInstance().drain();
    state.ResumeTiming();
    barrage.step();
  }
  state.counters["in_flight"] = static_cast<double>(barrage.inFlight());
  state.SetItemsProcessed(state.iterations() * bullets);
}

}  // namespace

BENCHMARK(BM_BulletsLogicFrame)->Arg(100)->Arg(200)->Arg(400);
BENCHMARK(BM_BulletsThinkTick)->Arg(100)->Arg(200)->Arg(400);
