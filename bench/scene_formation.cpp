// The targets of a group move, computed on the tap that orders it: a
// selection of n soldiers of two formation priorities, scattered so that the
// group never keeps its shape, laid out as a grid (formation switch on) or a
// hexagonal spiral (off). The formation step sorts the units not yet placed
// once per row, so the time grows faster than n.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchTables.h"
#include "battle/logic/BattleLogic.h"
#include "battle/scene/GroupMoveTargets.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Unit.h"
#include "engine/base/RefPtr.h"

namespace {

constexpr int kRifleman = 21001;
constexpr int kTank = 22001;

void groupMove(benchmark::State& state, bool formation) {
  benchbattle::clearUnitTables();
  for (const int type : {kRifleman, kTank}) {
    CFGUnit& row = benchbattle::addUnitRow(type, 100, 1);
    row.speed = type == kRifleman ? 2.5f : 2.2f;
    row.formationPriority = type == kRifleman ? 1 : 2;
  }
  BattleLogic logic;
  const int count = static_cast<int>(state.range(0));
  std::vector<engine::RefPtr<Unit>> held;
  std::vector<Unit*> units;
  for (int i = 0; i < count; ++i) {
    Unit* unit = BattleUnitManager::instance(true)->createUnit(i % 3 == 0 ? kTank : kRifleman);
    // Rows of ten, 160 points apart: no two within a cluster's reach.
    unit->setPosition(engine::Vec2(1000.0f + 160.0f * static_cast<float>(i % 10), 800.0f + 160.0f * static_cast<float>(i / 10)));
    held.emplace_back(unit);
    units.push_back(unit);
  }
  const GroupMoveTargets targets(logic.getMapManager());
  const engine::Vec2 point(4000.0f, 2600.0f);
  for (auto _ : state) {
    benchmark::DoNotOptimize(targets.getMoveOperating(units, point, formation));
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_GroupMoveGrid(benchmark::State& state) { groupMove(state, true); }
void BM_GroupMoveSpiral(benchmark::State& state) { groupMove(state, false); }

}  // namespace

BENCHMARK(BM_GroupMoveGrid)->Arg(12)->Arg(50)->Arg(200);
BENCHMARK(BM_GroupMoveSpiral)->Arg(12)->Arg(50)->Arg(200);
