// Whole robot battles: computer players, one on each base of a map, seated
// from its start layout at level 3, play ten battle minutes from the packaged
// plans, fed as `ironvale battle --robots N --map M --minutes 10` feeds them
// (benchbattle::robotRecording). Two robots on the two-player map (map 1,
// Twin Rivers), four on the four-player map (map 2, Crossing), six on the
// six-player map (map 3, Hexfield), each on 1, 2, 4 and 8 road search threads
// ("threads", the logic's own included). The state hash is taken at every
// think tick, as a live client takes it.
//
// Counters, over one play, each logic frame timed on the wall clock (a
// frame's road searches may run on the other threads too), in the logic
// thread's processor time ("cpu_": what a loaded machine's other programs take
// does not count, nor does the other threads' work) and in the process's over
// all its threads:
// - "wall_s", "cpu_s": the frames in wall time and in the logic thread's
//   time; "proc_cpu_s" the process's time over the whole play (the pool's
//   threads, their waiting between frames and their end included);
// - "rtf": battle time over the wall time the frames took (the real-time
//   factor), "rtf_m1" .. "rtf_m10" of each battle minute; "cpu_rtf" the same
//   in processor time;
// - "hash_share": the state hashes' part of the frames' wall time;
// - "worst_tick_ms": the slowest logic frame that ran a think tick (the
//   robots think there), "p99_tick_ms" the 99th percentile of those frames;
//   "cpu_worst_tick_ms", "cpu_p99_tick_ms" the same in processor time;
// - "peak_mb": the process's peak resident memory after the play;
// - "peak_soldiers", "peak_buildings": the most living soldiers (harvesters
//   and planes among them) and standing buildings of the players at a think
//   tick;
// - "ended_s": the battle second a team won, 0 when the ten minutes ran out;
// - "hash_high", "hash_low": the two halves of the final state hash, the one
//   `ironvale battle` prints for the same battle, on any number of threads.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "PackagedBattle.h"
#include "battle/logic/BattleKind.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattleReplay.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/logic/HeadlessBattleHost.h"
#include "battle/robot/BattleRobot.h"
#include "engine/base/AutoreleasePool.h"
#include "network/NetManager.h"

namespace {

constexpr uint16_t kLevel = 3;
constexpr int32_t kMinuteMs = 60000;
constexpr int kMinutes = 10;
constexpr int32_t kEndTime = kMinutes * kMinuteMs;

struct WarFigures {
  double minuteSeconds[kMinutes] = {};
  double cpuSeconds = 0.0;
  double processSeconds = 0.0;  // over the whole play, the pool's threads joined
  std::vector<double> thinkFrames;  // wall seconds
  std::vector<double> cpuThinkFrames;
  double hashSeconds = 0.0;
  int peakSoldiers = 0;
  int peakBuildings = 0;
  int32_t endedAt = 0;
  uint64_t finalHash = 0;
  std::string error;
};

WarFigures playWar(const std::vector<uint8_t>& recording, int32_t mapId, int threads) {
  WarFigures figures;
  std::vector<std::vector<uint8_t>> messages;
  if (!BattleReplay::split(recording, messages, figures.error)) return figures;
  ReplayBattleServices services;
  {
    const BattleKind kind;
    std::unique_ptr<BattleLogic> logic = kind.makeLogic(figures.error);
    if (logic == nullptr) return figures;
    logic->setServices(&services);
    logic->setWorkerThreads(threads);
    BattleRobot::install(*logic);
    kind.prepare(*logic, true);
    HeadlessBattleHost host(*logic, mapId, kind.roomType());
    host.initMap();
    host.initTriangles();
    if (!host.isMapReady()) {
      figures.error = host.getMapError();
      return figures;
    }
    NetManager socket("Robots");  // never started: the recording stands in for the server
    auto network = std::make_unique<BattleNetwork>(logic.get(), socket, &host);
    network->setOwnPlayerId(0);  // an observer, as the host plays it
    bool thought = false;
    const double processAtStart = benchbattle::processSeconds();
    logic->setThinkTickListener([&](const BattleLogic& battle) {
      const double before = benchbattle::wallSeconds();
      figures.finalHash = BattleStateHash::compute(battle);
      figures.hashSeconds += benchbattle::wallSeconds() - before;
      thought = true;
    });
    for (std::vector<uint8_t>& message : messages) {
      if (logic->isEnded()) break;
      network->deliver(message.data(), static_cast<unsigned>(message.size()));
      while (logic->getBattleTime() + BattleLogic::kFrameMs <= logic->getServerTime()) {
        const int32_t time = logic->getBattleTime();
        thought = false;
        const double before = benchbattle::wallSeconds(), cpuBefore = benchbattle::threadSeconds();
        if (!logic->runOneFrame()) break;
        const double seconds = benchbattle::wallSeconds() - before;
        const double cpuSeconds = benchbattle::threadSeconds() - cpuBefore;
        figures.minuteSeconds[std::min(time / kMinuteMs, kMinutes - 1)] += seconds;
        figures.cpuSeconds += cpuSeconds;
        if (thought) {
          figures.thinkFrames.push_back(seconds);
          figures.cpuThinkFrames.push_back(cpuSeconds);
          figures.peakSoldiers = std::max(figures.peakSoldiers, benchbattle::countLiving(*logic, false));
          figures.peakBuildings = std::max(figures.peakBuildings, benchbattle::countLiving(*logic, true));
        }
        if (logic->getBattleTime() % BattleLogic::kThinkMs == 0) engine::AutoreleasePool::getInstance().drain();
      }
    }
    if (logic->isEnded()) figures.endedAt = logic->getBattleTime();
    if (figures.thinkFrames.empty()) figures.finalHash = BattleStateHash::compute(*logic);
    network.reset();
    logic.reset();
    figures.processSeconds = benchbattle::processSeconds() - processAtStart;
  }
  engine::AutoreleasePool::getInstance().drain();
  return figures;
}

void BM_RobotWar(benchmark::State& state) {
  const int robots = static_cast<int>(state.range(0));
  const int32_t mapId = static_cast<int32_t>(state.range(1));
  const int threads = static_cast<int>(state.range(2));
  const benchbattle::PackagedTables tables(mapId, IRONVALE_SOURCE_RESOURCES "/");
  if (!tables.loaded()) {
    state.SkipWithError("the packaged tables were not found under the build's Resources/");
    return;
  }
  std::string error;
  const std::vector<uint8_t> recording = benchbattle::robotRecording(mapId, robots, kLevel, kEndTime, error);
  if (recording.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  WarFigures figures;
  for (auto _ : state) {
    figures = playWar(recording, mapId, threads);
    if (!figures.error.empty()) {
      state.SkipWithError(figures.error.c_str());
      return;
    }
  }
  double total = 0.0;
  for (int m = 0; m < kMinutes; ++m) {
    total += figures.minuteSeconds[m];
    if (figures.minuteSeconds[m] > 0.0) state.counters["rtf_m" + std::to_string(m + 1)] = 60.0 / figures.minuteSeconds[m];
  }
  const double played = static_cast<double>(figures.endedAt != 0 ? figures.endedAt : kEndTime) / 1000.0;
  state.counters["wall_s"] = total;
  state.counters["cpu_s"] = figures.cpuSeconds;
  state.counters["proc_cpu_s"] = figures.processSeconds;
  state.counters["rtf"] = total > 0.0 ? played / total : 0.0;
  state.counters["cpu_rtf"] = figures.cpuSeconds > 0.0 ? played / figures.cpuSeconds : 0.0;
  state.counters["hash_share"] = total > 0.0 ? figures.hashSeconds / total : 0.0;
  benchbattle::countTicks(state, figures.thinkFrames, "");
  benchbattle::countTicks(state, figures.cpuThinkFrames, "cpu_");
  benchbattle::countPeakMemory(state);
  state.counters["threads"] = threads;
  state.counters["peak_soldiers"] = figures.peakSoldiers;
  state.counters["peak_buildings"] = figures.peakBuildings;
  state.counters["ended_s"] = static_cast<double>(figures.endedAt) / 1000.0;
  state.counters["hash_high"] = static_cast<double>(figures.finalHash >> 32);
  state.counters["hash_low"] = static_cast<double>(figures.finalHash & 0xffffffffu);
}
BENCHMARK(BM_RobotWar)
    ->ArgNames({"robots", "map", "threads"})
    ->ArgsProduct({{2}, {1}, {1, 2, 4, 8}})
    ->ArgsProduct({{4}, {2}, {1, 2, 4, 8}})
    ->ArgsProduct({{6}, {3}, {1, 2, 4, 8}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
