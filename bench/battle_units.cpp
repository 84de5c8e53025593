// Logic frames of a battle full of units, headless: every unit runs a turn and
// a move (re-armed when they end) and carries a shield, and one in ten detects
// stealth, so the cost of action stepping, the think tick and the stealth scan
// per unit count shows. Three frames in four step actions only; the fourth is
// a think tick too. In the spread crowd each unit meets as many others
// whatever the count, so the time per unit should stay flat from 200 to 800
// units; the converging crowd packs every unit into one strip, where the pairs
// within a detector's range grow with the square of the count.
#include <benchmark/benchmark.h>

#include "BenchBattle.h"

namespace {

void unitFrames(benchmark::State& state, benchbattle::Crowd crowd) {
  const int unitCount = static_cast<int>(state.range(0));
  benchbattle::Battle battle(unitCount, crowd);
  for (auto _ : state) {
    battle.runFrame();
  }
  state.SetItemsProcessed(state.iterations() * unitCount);
}

void BM_UnitFrames(benchmark::State& state) { unitFrames(state, benchbattle::Crowd::kSpread); }
void BM_UnitFramesConverging(benchmark::State& state) { unitFrames(state, benchbattle::Crowd::kConverging); }

}  // namespace

BENCHMARK(BM_UnitFrames)->Arg(50)->Arg(200)->Arg(800);
BENCHMARK(BM_UnitFramesConverging)->Arg(50)->Arg(200)->Arg(800);
