// The memory of the heavy fight of tools/hashcheck/FightBattle.h on the
// two-player map (map 1, Twin Rivers) on the packaged tables: 100 soldiers a
// side (70 % riflemen, 20 % tesla troopers, 10 % tanks) in front of a base of
// 1 refinery, 4 prism towers, 5 barracks and 20 depots around tile (30, 70)
// in the west and (69, 29) in the east, ordered to attack-move on the other
// base every 20 s, the east's orders 100 ms after the west's, to tile
// corners. The recording (start message, echoed orders, a frame end every
// think tick) is played as a live client plays it, with the state hash taken
// at every think tick, and then replayed, in one process with the tables
// loaded, as a client that keeps its recording and shows it again does.
//
// Counters, over ten battle minutes from the start delay's end:
// - "peak_mb": the process's peak resident memory after the replay;
//   "live_peak_mb" after the live play;
// - "tables_mb", "live_heap_mb", "replay_heap_mb": the heap in use once the
//   tables are loaded and at the most the live play and the replay held at a
//   think tick (the battle itself: every unit, the map, the mesh, the crowd);
// - "soldiers_left", "buildings_lost": how far the fight went;
// - "replay_agrees": 1 when the replay's think-tick hashes are the live
//   play's, in order.
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "PackagedBattle.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattleReplay.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/logic/HeadlessBattleHost.h"
#include "battle/logic/LogicUnit.h"
#include "battle/unit/ReplayBattleServices.h"
#include "engine/base/AutoreleasePool.h"
#include "network/NetManager.h"
#include "FightBattle.h"

namespace {

constexpr int32_t kMapId = FightPlan::kMapId;
constexpr int32_t kBegin = BattleLogic::kDefaultStartDelay;
constexpr int32_t kMinutes = 10;
constexpr int32_t kEndTime = kBegin + kMinutes * 60000;

double megabytes(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

double peakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct Play {
  std::vector<uint64_t> hashes;  // every think tick's
  size_t heapPeak = 0;           // the most heap in use at a think tick
  int buildingsAtStart = 0;
  int buildingsLost = 0;
  int soldiersLeft = 0;
  std::string error;
};

Play playLive(const std::vector<uint8_t>& recording) {
  Play play;
  std::vector<std::vector<uint8_t>> messages;
  if (!BattleReplay::split(recording, messages, play.error)) return play;
  ReplayBattleServices services;
  {
    auto logic = std::make_unique<BattleLogic>();
    logic->setServices(&services);
    HeadlessBattleHost host(*logic, kMapId);
    NetManager socket("FightMemory");  // never started: the recording stands in for the server
    auto network = std::make_unique<BattleNetwork>(logic.get(), socket, &host);
    network->setOwnPlayerId(FightPlan::kWest);
    host.initMap();
    host.initTriangles();
    if (!host.isMapReady()) {
      play.error = "the map did not load";
      return play;
    }
    logic->setThinkTickListener([&play](const BattleLogic& battle) {
      play.hashes.push_back(BattleStateHash::compute(battle));
      play.heapPeak = std::max(play.heapPeak, heapInUse());
    });
    for (std::vector<uint8_t>& message : messages) {
      network->deliver(message.data(), static_cast<unsigned>(message.size()));
      while (logic->getBattleTime() + BattleLogic::kFrameMs <= logic->getServerTime()) {
        if (!logic->runOneFrame()) break;
        if (play.buildingsAtStart == 0 && logic->getBattleTime() >= kBegin) {
          play.buildingsAtStart = benchbattle::countLiving(*logic, true);
        }
        if (logic->getBattleTime() % BattleLogic::kThinkMs == 0) engine::AutoreleasePool::getInstance().drain();
      }
    }
    play.buildingsLost = play.buildingsAtStart - benchbattle::countLiving(*logic, true);
    play.soldiersLeft = benchbattle::countLiving(*logic, false);
    network.reset();
    logic.reset();
  }
  engine::AutoreleasePool::getInstance().drain();
  return play;
}

Play playReplay(const std::vector<uint8_t>& recording) {
  Play play;
  ReplayBattleServices services;
  const BattleReplayResult result = BattleReplay::run(
      recording, &services, kMapId, BattleReplay::MinuteListener(), [&play](const BattleLogic&, uint64_t hash) {
        play.hashes.push_back(hash);
        play.heapPeak = std::max(play.heapPeak, heapInUse());
      });
  if (!result.ok) play.error = result.error.empty() ? "the replay failed" : result.error;
  engine::AutoreleasePool::getInstance().drain();
  return play;
}

void BM_FightMemory(benchmark::State& state) {
  const benchbattle::PackagedTables tables(kMapId);
  if (!tables.loaded()) {
    state.SkipWithError("the packaged tables were not found under the build's Resources/");
    return;
  }
  const size_t tablesHeap = heapInUse();
  const FightRecording fight = fightRecording(FightPlan::heavy(), kEndTime);
  if (!fight.error.empty()) {
    state.SkipWithError(fight.error.c_str());
    return;
  }
  Play live;
  Play replay;
  double livePeak = 0.0;
  for (auto _ : state) {
    live = playLive(fight.recording);
    livePeak = peakResidentMb();
    replay = playReplay(fight.recording);
    if (!live.error.empty() || !replay.error.empty()) {
      state.SkipWithError((live.error + replay.error).c_str());
      return;
    }
  }
  state.counters["peak_mb"] = peakResidentMb();
  state.counters["live_peak_mb"] = livePeak;
  state.counters["tables_mb"] = megabytes(tablesHeap);
  state.counters["live_heap_mb"] = megabytes(live.heapPeak);
  state.counters["replay_heap_mb"] = megabytes(replay.heapPeak);
  state.counters["soldiers_left"] = live.soldiersLeft;
  state.counters["buildings_lost"] = live.buildingsLost;
  state.counters["replay_agrees"] = live.hashes == replay.hashes ? 1.0 : 0.0;
}
BENCHMARK(BM_FightMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
