// Prism towers bouncing into a crowd: 20 to 100 towers stand around a block
// of 300 enemy soldiers and fire at them by their own attack logic. Every
// beam hits its target and, flight seconds after firing, bounces from it to
// the two best other soldiers within three tiles (an area search among the
// battle's units), whose bullets fire at the next think tick. The soldiers
// neither move nor shoot and do not die; the towers fire every two seconds,
// their first shots spread over that time.
// - BM_PrismThinkTick: the logic frame that ends in a think tick (the towers'
//   target searches and shots, every beam's think step and hits, besides the
//   frame's beam actions and bounces).
// - BM_PrismLogicFrame: one logic frame without a think tick (the beams'
//   actions, with the bounces they make).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Bullet.h"
#include "battle/unit/BulletBounceBeam.h"
#include "battle/unit/Unit.h"
#include "battle/unit/UnitTypes.h"
#include "engine/base/AutoreleasePool.h"
#include "foundation/CFGBattleOther.h"
#include "BenchTables.h"
#include "TwoPlayers.h"

namespace {

constexpr int kPrismBeam = 930;
constexpr int kCrowd = 300;
constexpr int kCrowdColumns = 20;
// The crowd's block starts here; the towers stand on a ring around it.
constexpr float kCrowdOrigin = 10.0f;
constexpr float kRingGap = 3.0f;
// Warm-up: the towers' first shots and bounces are under way.
constexpr int kWarmUpFrames = 200;

void prepareTables() {
  benchbattle::clearUnitTables();
  CFGBattleOther::loaded = true;  // its defaults
  CFGUnit& soldier = benchbattle::addUnitRow(unittype::kAmericanSoldier, 1000000000, 1);
  soldier.viewRange = 4;
  CFGUnit& tower = benchbattle::addUnitRow(unittype::kPrismTower, 1000000000, 1, 2);
  tower.viewRange = 8;
  tower.hateRange = 8;
  tower.maxRange = 7;
  tower.groundBulletId = kPrismBeam;
  benchbattle::addUnitRow(unittype::kSupplyDepot, 1000000000, 1, 2);
  CFGBullet& beam = benchbattle::addBulletRow(kPrismBeam);
  beam.bulletType = Bullet::kTimed;
  beam.speed = 16.0f;
  beam.damage = 1;
  beam.attackInterval = 2.0f;
  beam.actionTime = 0.5f;
  beam.multipleCount = 3;
  beam.multipleRange = 3;
  beam.multipleAttenuation = 0.5f;
}

class PrismRing {
 public:
  explicit PrismRing(int towers) : logic_(std::make_unique<BattleLogic>()) {
    prepareTables();
    logic_->setStartDelay(0);
    const auto players = benchbattle::addTwoPlayers(*logic_);
    BattleUnitManager* manager = BattleUnitManager::instance(true);
    const int rows = kCrowd / kCrowdColumns;
    for (int k = 0; k < kCrowd; ++k) {
      Unit* unit = manager->createUnit(unittype::kAmericanSoldier);
      unit->setPlayer(players[1]);
      unit->setUnitId(logic_->getOnlyUnitId());
      const float x = kCrowdOrigin + static_cast<float>(k % kCrowdColumns) + 0.5f;
      const float y = kCrowdOrigin + static_cast<float>(k / kCrowdColumns) + 0.5f;
      logic_->addUnit(unit, engine::Vec2(x, y));
      unit->setFightStatus(kFightHold);
      unit->getMutableEffectInfo().disabled = true;  // neither walks nor fires
    }
    // The towers on the ring kRingGap tiles off the block, spread evenly
    // along its perimeter.
    const float left = kCrowdOrigin - kRingGap;
    const float top = kCrowdOrigin - kRingGap;
    const float width = static_cast<float>(kCrowdColumns) + 2.0f * kRingGap;
    const float height = static_cast<float>(rows) + 2.0f * kRingGap;
    const float perimeter = 2.0f * (width + height);
    for (int k = 0; k < towers; ++k) {
      float along = perimeter * static_cast<float>(k) / static_cast<float>(towers);
      engine::Vec2 at;
      if (along < width) {
        at = engine::Vec2(left + along, top);
      } else if ((along -= width) < height) {
        at = engine::Vec2(left + width, top + along);
      } else if ((along -= height) < width) {
        at = engine::Vec2(left + width - along, top + height);
      } else {
        at = engine::Vec2(left, top + height - (along - width));
      }
      Unit* tower = manager->createUnit(unittype::kPrismTower);
      tower->setPlayer(players[0]);
      tower->setUnitId(logic_->getOnlyUnitId());
      logic_->addUnit(tower, engine::Vec2(static_cast<float>(static_cast<int>(at.x)), static_cast<float>(static_cast<int>(at.y))));
      // The first shots spread over one attack interval.
      tower->setNextAttackTime(k * 2000 / towers);
    }
    // A building of the crowd's side far off: the battle goes on.
    Unit* depot = manager->createUnit(unittype::kSupplyDepot);
    depot->setPlayer(players[1]);
    depot->setUnitId(logic_->getOnlyUnitId());
    logic_->addUnit(depot, engine::Vec2(80.0f, 80.0f));
    for (int i = 0; i < kWarmUpFrames; ++i) step();
    engine::AutoreleasePool::getInstance().drain();
  }
  ~PrismRing() {
    BattleUnitManager::instance(true)->setBattleLogic(nullptr);
    logic_.reset();
    engine::AutoreleasePool::getInstance().drain();
  }
  PrismRing(const PrismRing&) = delete;
  PrismRing& operator=(const PrismRing&) = delete;

  bool nextFrameThinks() const { return logic_->getThinkElapsed() + BattleLogic::kFrameMs >= BattleLogic::kThinkMs; }
  void step() {
    logic_->setServerTime(logic_->getBattleTime() + BattleLogic::kFrameMs);
    if (!logic_->runOneFrame()) std::abort();  // an ended battle would stop the clock
  }
  size_t inFlight() const { return logic_->getBullets().size(); }
  // The bullets in flight that a bounce made.
  size_t bounced() const {
    size_t count = 0;
    for (LogicUnit* listed : logic_->getBullets()) {
      const auto* beam = dynamic_cast<const BulletBounceBeam*>(Unit::fromLogic(listed));
      if (beam != nullptr && beam->isBounced()) ++count;
    }
    return count;
  }

 private:
  std::unique_ptr<BattleLogic> logic_;
};

void BM_PrismThinkTick(benchmark::State& state) {
  const int towers = static_cast<int>(state.range(0));
  PrismRing ring(towers);
  size_t beams = 0;
  size_t bounced = 0;
  for (auto _ : state) {
    state.PauseTiming();
    while (!ring.nextFrameThinks()) ring.step();
    engine::AutoreleasePool::getInstance().drain();
    beams += ring.inFlight();
    bounced += ring.bounced();
    state.ResumeTiming();
    ring.step();
  }
  const double ticks = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
  state.counters["beams"] = static_cast<double>(beams) / ticks;
  state.counters["bounced"] = static_cast<double>(bounced) / ticks;
  state.SetItemsProcessed(state.iterations() * towers);
}

void BM_PrismLogicFrame(benchmark::State& state) {
  const int towers = static_cast<int>(state.range(0));
  PrismRing ring(towers);
  size_t beams = 0;
  for (auto _ : state) {
    if (ring.nextFrameThinks()) {
      state.PauseTiming();
      ring.step();
      engine::AutoreleasePool::getInstance().drain();
      state.ResumeTiming();
    }
    beams += ring.inFlight();
    ring.step();
  }
  state.counters["beams"] = static_cast<double>(beams) / (state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0);
  state.SetItemsProcessed(state.iterations() * towers);
}

}  // namespace

BENCHMARK(BM_PrismThinkTick)->Arg(20)->Arg(50)->Arg(100);
BENCHMARK(BM_PrismLogicFrame)->Arg(20)->Arg(50)->Arg(100);
