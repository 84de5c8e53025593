// A replay of a busy battle of 260 units, headless at full speed, taking the
// state hash at every think tick as the replay runner and the tests do. The
// counter "hash_share" is the part of the frame time spent hashing, measured
// in the same frames; "hash_us" is one hash of the whole battle. BM_ReplayFrames
// without the hash is the baseline of the same run. With robots (the second
// argument), two of the players are robot players whose state joins the hash.
#include <chrono>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "BenchBattle.h"
#include "RobotPlayers.h"
#include "battle/logic/BattleStateHash.h"

namespace {

constexpr int kUnits = 260;

void BM_ReplayFrames(benchmark::State& state) {
  const bool hashing = state.range(0) != 0;
  benchbattle::Battle battle(kUnits);
  if (state.range(1) > 0) benchbattle::makeRobots(battle.logic(), static_cast<int>(state.range(1)));
  using Clock = std::chrono::steady_clock;
  Clock::duration hashTime{};
  int64_t hashes = 0;
  uint64_t last = 0;
  if (hashing) {
    battle.logic().setThinkTickListener([&](const BattleLogic& logic) {
      const Clock::time_point before = Clock::now();
      last ^= BattleStateHash::compute(logic);
      hashTime += Clock::now() - before;
      ++hashes;
    });
  }
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    battle.runFrame();
  }
  const Clock::duration total = Clock::now() - start;
  benchmark::DoNotOptimize(last);
  state.SetItemsProcessed(state.iterations());
  if (hashing && hashes > 0) {
    state.counters["hash_share"] = std::chrono::duration<double>(hashTime) / std::chrono::duration<double>(total);
    state.counters["hash_us"] = std::chrono::duration<double, std::micro>(hashTime).count() / double(hashes);
  }
}

}  // namespace

BENCHMARK(BM_ReplayFrames)->ArgNames({"hash", "robots"})->Args({0, 0})->Args({1, 0})->Args({0, 2})->Args({1, 2});

namespace {

// One state hash of the 260-unit battle, taken alone.
void BM_StateHash(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  benchbattle::Battle battle(units);
  for (int frame = 0; frame < 40; ++frame) battle.runFrame();
  for (auto _ : state) {
    benchmark::DoNotOptimize(BattleStateHash::compute(battle.logic()));
  }
  state.SetItemsProcessed(state.iterations() * units);
}

}  // namespace

BENCHMARK(BM_StateHash)->Arg(20)->Arg(260);
