// A robot second (the snapshot, the plan's orders, the guards) with 2 and 4
// robot players among 100 to 400 units of a busy battle. "robot_us" is one
// robot second, measured inside the frames that run it; the frames go on as
// the battle does.
#include <chrono>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "BenchBattle.h"
#include "RobotPlayers.h"

namespace {

void BM_RobotSecond(benchmark::State& state) {
  const int robots = static_cast<int>(state.range(0));
  const int units = static_cast<int>(state.range(1));
  benchbattle::Battle battle(units);
  benchbattle::TimedRobot* timed = benchbattle::makeRobots(battle.logic(), robots);
  for (auto _ : state) {
    battle.runFrame();
  }
  state.SetItemsProcessed(state.iterations());
  if (timed->seconds > 0) {
    state.counters["robot_us"] =
        std::chrono::duration<double, std::micro>(timed->spent).count() / static_cast<double>(timed->seconds);
    state.counters["robot_seconds"] = static_cast<double>(timed->seconds);
  }
}

}  // namespace

BENCHMARK(BM_RobotSecond)
    ->ArgNames({"robots", "units"})
    ->Args({2, 100})
    ->Args({2, 200})
    ->Args({2, 400})
    ->Args({4, 100})
    ->Args({4, 200})
    ->Args({4, 400})
    ->MinTime(2.0);
