// Think ticks of a headless battle of 400 units of which 10 to 60 are
// barracks with full production queues (eight paid entries each, the front
// one counting down) and as many laboratories with full research queues;
// the rest are idle riflemen. One iteration is one think tick with its three
// action frames. The same battle with empty queues is the baseline: the
// difference is what the queues cost (and 0 producers is 399 riflemen and
// one empty barrack).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/unit/BarrackLab.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/ProducerBuilding.h"
#include "battle/unit/ResearchBuilding.h"
#include "engine/base/AutoreleasePool.h"
#include "foundation/CFGBattleOther.h"
#include "foundation/CFGTechnology.h"
#include "foundation/CFGTechnologyEffect.h"
#include "foundation/UnitTypeIds.h"
#include "BenchTables.h"
#include "TwoPlayers.h"
#include "support/ScenarioTables.h"

namespace {

constexpr int kUnits = 400;
constexpr int kTechnologies = 8;
// Long enough that no entry finishes while a benchmark runs.
constexpr int kLongMs = 1 << 28;

void prepareTables() {
  benchbattle::clearUnitTables();
  for (const int type : {unittype::kAmericanSoldier, unittype::kBarrack, unittype::kBarrackLab}) {
    const bool soldier = type == unittype::kAmericanSoldier;
    CFGUnit& row = benchbattle::addUnitRow(type, 500, soldier ? 1 : 0);
    testsupport::trainedAt(row, soldier ? unittype::kBarrack : 0, kLongMs, 10, 0, 1);
  }
  CFGTechnology::array.clear();
  for (int i = 0; i < kTechnologies; ++i) testsupport::addTechnology(9000 + i, unittype::kBarrackLab, kLongMs, 10);
  CFGTechnology::loaded = true;
  CFGTechnologyEffect::array.clear();
  CFGTechnologyEffect::loaded = true;
  CFGBattleOther::single.populationLimit = 30000;
  CFGBattleOther::loaded = true;
}

class ProductionBattle {
 public:
  ProductionBattle(int producers, bool fullQueues) : logic_(std::make_unique<BattleLogic>()) {
    prepareTables();
    logic_->setStartDelay(0);
    const auto players = benchbattle::addTwoPlayers(*logic_);
    BattlePlayer* own = players[0];
    BattlePlayer* other = players[1];
    own->addGold(1 << 30, true);
    own->addPopulationMax(30000);
    BattleUnitManager* manager = BattleUnitManager::instance(true);
    // One building on each side keeps the battle going.
    place(manager->createUnit(unittype::kBarrack), other, engine::Vec2(200.0f, 200.0f));
    place(manager->createUnit(unittype::kBarrack), own, engine::Vec2(100.0f, 100.0f));
    for (int i = 0; i < kUnits - 2; ++i) {
      const bool barrack = i < producers;
      const bool lab = !barrack && i < 2 * producers;
      const UnitType type = barrack ? unittype::kBarrack : lab ? unittype::kBarrackLab : unittype::kAmericanSoldier;
      Unit* unit = place(manager->createUnit(type), own, engine::Vec2(static_cast<float>(i % 20) * 2.0f,
                                                                       static_cast<float>(i / 20) * 2.0f));
      if (!fullQueues) continue;
      if (barrack) {
        auto* queue = static_cast<ProducerBuilding*>(unit);
        for (int k = 0; k < SoldierMake::kQueueSize; ++k) queue->addSoldier(unittype::kAmericanSoldier, 0);
      } else if (lab) {
        auto* queue = static_cast<ResearchBuilding*>(unit);
        for (int k = 0; k < kTechnologies; ++k) queue->addResearch(9000 + k);
      }
    }
    engine::AutoreleasePool::getInstance().drain();
  }
  ~ProductionBattle() {
    BattleUnitManager::instance(true)->setBattleLogic(nullptr);
    logic_.reset();
    engine::AutoreleasePool::getInstance().drain();
  }
  ProductionBattle(const ProductionBattle&) = delete;
  ProductionBattle& operator=(const ProductionBattle&) = delete;

  // One think tick and the three action frames before the next.
  void runThinkTick() {
    for (int frame = 0; frame < 4; ++frame) {
      logic_->setServerTime(logic_->getBattleTime() + BattleLogic::kFrameMs);
      logic_->runOneFrame();
    }
    engine::AutoreleasePool::getInstance().drain();
  }

 private:
  Unit* place(Unit* unit, BattlePlayer* owner, const engine::Vec2& tile) {
    unit->setPlayer(owner);
    unit->setUnitId(logic_->getOnlyUnitId());
    logic_->addUnit(unit, tile);
    return unit;
  }

  std::unique_ptr<BattleLogic> logic_;
};

void thinkTicks(benchmark::State& state, bool fullQueues) {
  const int producers = static_cast<int>(state.range(0));
  ProductionBattle battle(producers, fullQueues);
  battle.runThinkTick();  // the battle begins
  for (auto _ : state) battle.runThinkTick();
  state.counters["producers"] = producers;
}

void BM_ProductionThinkTick(benchmark::State& state) { thinkTicks(state, true); }
void BM_EmptyQueuesThinkTick(benchmark::State& state) { thinkTicks(state, false); }

}  // namespace

BENCHMARK(BM_ProductionThinkTick)->Arg(0)->Arg(10)->Arg(30)->Arg(60);
BENCHMARK(BM_EmptyQueuesThinkTick)->Arg(10)->Arg(30)->Arg(60);
