// Logic frames of a battle full of units, headless: every unit runs a turn and
// a move (re-armed when they end) and carries a shield, and one in ten detects
// stealth, so the cost of action stepping, the think tick and the stealth scan
// per unit count shows. Three frames in four step actions only; the fourth is
// a think tick too. The time per unit should stay flat from 200 to 800 units.
#include <benchmark/benchmark.h>

#include "BenchBattle.h"

namespace {

void BM_UnitFrames(benchmark::State& state) {
  const int unitCount = static_cast<int>(state.range(0));
  benchbattle::Battle battle(unitCount);
  for (auto _ : state) {
    battle.runFrame();
  }
  state.SetItemsProcessed(state.iterations() * unitCount);
}

}  // namespace

BENCHMARK(BM_UnitFrames)->Arg(50)->Arg(200)->Arg(800);
