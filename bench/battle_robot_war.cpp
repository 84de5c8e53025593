// Whole robot battles: computer players, one on each base of a map, seated
// from its start layout at level 3, play ten battle minutes from the packaged
// plans, fed as `ironvale battle --robots N --map M --minutes 10` feeds them:
// the start message, then a frame end every think tick, the robots' commands
// staying in the local queue. Two robots on the two-player map (map 1, Twin
// Rivers), four on the four-player map (map 2, Crossing), six on the
// six-player map (map 3, Hexfield). The state hash is taken at every think
// tick, as a live client takes it.
//
// Counters, over one play, each logic frame timed in the thread's processor
// time:
// - "rtf": battle time over the time the frames took (the real-time factor
//   on one core), "rtf_m1" .. "rtf_m10" of each battle minute;
// - "hash_share": the state hashes' part of the frames' time;
// - "worst_tick_ms": the slowest logic frame that ran a think tick (the
//   robots think there), "p99_tick_ms" the 99th percentile of those frames;
// - "peak_mb": the process's peak resident memory after the play;
// - "peak_soldiers", "peak_buildings": the most living soldiers (harvesters
//   and planes among them) and standing buildings of the players at a think
//   tick;
// - "ended_s": the battle second a team won, 0 when the ten minutes ran out;
// - "hash_high", "hash_low": the two halves of the final state hash, the one
//   `ironvale battle` prints for the same battle.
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
#include "battle/logic/BattleStart.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/logic/HeadlessBattleHost.h"
#include "battle/logic/RecordingWriter.h"
#include "battle/map/MapManager.h"
#include "battle/robot/BattleRobot.h"
#include "battle/robot/RobotStartLayout.h"
#include "engine/base/AutoreleasePool.h"
#include "foundation/CFGMap.h"
#include "network/NetManager.h"

namespace {

constexpr uint16_t kLevel = 3;
constexpr int32_t kMinuteMs = 60000;
constexpr int kMinutes = 10;
constexpr int32_t kEndTime = kMinutes * kMinuteMs;

struct War {
  std::vector<uint8_t> recording;
  std::string error;
};

// The start message from the map's start layout, then a frame end each
// think tick to the end of the tenth minute.
War warRecording(int32_t mapId, int robots) {
  War war;
  const CFGMap* row = CFGMap::getConfig(mapId);
  RobotStartLayout layout;
  if (!layout.load(row->mapDataId, war.error)) return war;
  MapManager map;
  map.init(row->mapDataId);
  BattleStartMessage start;
  start.roomId = mapId;
  start.battleNumber = 1;
  start.revealSwitch = 0;
  if (!robotstart::compose(map, layout, robots, kLevel, start, war.error)) return war;
  RecordingWriter writer;
  writer.add(start.encode());
  for (int32_t time = BattleLogic::kThinkMs; time <= kEndTime; time += BattleLogic::kThinkMs) writer.frameEnd(time);
  war.recording = writer.bytes();
  return war;
}

struct WarFigures {
  double minuteSeconds[kMinutes] = {};
  std::vector<double> thinkFrames;  // seconds
  double hashSeconds = 0.0;
  int peakSoldiers = 0;
  int peakBuildings = 0;
  int32_t endedAt = 0;
  uint64_t finalHash = 0;
  std::string error;
};

WarFigures playWar(const std::vector<uint8_t>& recording, int32_t mapId) {
  WarFigures figures;
  std::vector<std::vector<uint8_t>> messages;
  if (!BattleReplay::split(recording, messages, figures.error)) return figures;
  ReplayBattleServices services;
  {
    const BattleKind kind;
    std::unique_ptr<BattleLogic> logic = kind.makeLogic(figures.error);
    if (logic == nullptr) return figures;
    logic->setServices(&services);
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
    logic->setThinkTickListener([&](const BattleLogic& battle) {
      const double before = benchbattle::threadSeconds();
      figures.finalHash = BattleStateHash::compute(battle);
      figures.hashSeconds += benchbattle::threadSeconds() - before;
      thought = true;
    });
    for (std::vector<uint8_t>& message : messages) {
      if (logic->isEnded()) break;
      network->deliver(message.data(), static_cast<unsigned>(message.size()));
      while (logic->getBattleTime() + BattleLogic::kFrameMs <= logic->getServerTime()) {
        const int32_t time = logic->getBattleTime();
        thought = false;
        const double before = benchbattle::threadSeconds();
        if (!logic->runOneFrame()) break;
        const double seconds = benchbattle::threadSeconds() - before;
        figures.minuteSeconds[std::min(time / kMinuteMs, kMinutes - 1)] += seconds;
        if (thought) {
          figures.thinkFrames.push_back(seconds);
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
  }
  engine::AutoreleasePool::getInstance().drain();
  return figures;
}

void BM_RobotWar(benchmark::State& state) {
  const int robots = static_cast<int>(state.range(0));
  const int32_t mapId = static_cast<int32_t>(state.range(1));
  const benchbattle::PackagedTables tables(mapId, IRONVALE_SOURCE_RESOURCES "/");
  if (!tables.loaded()) {
    state.SkipWithError("the packaged tables were not found under the build's Resources/");
    return;
  }
  const War war = warRecording(mapId, robots);
  if (!war.error.empty()) {
    state.SkipWithError(war.error.c_str());
    return;
  }
  WarFigures figures;
  for (auto _ : state) {
    figures = playWar(war.recording, mapId);
    if (!figures.error.empty()) {
      state.SkipWithError(figures.error.c_str());
      return;
    }
  }
  const double total = benchbattle::countPlay(state, figures.minuteSeconds, kMinutes, figures.thinkFrames);
  const int32_t played = figures.endedAt != 0 ? figures.endedAt : kEndTime;
  state.counters["rtf"] = total > 0.0 ? static_cast<double>(played) / 1000.0 / total : 0.0;
  state.counters["hash_share"] = total > 0.0 ? figures.hashSeconds / total : 0.0;
  state.counters["peak_soldiers"] = figures.peakSoldiers;
  state.counters["peak_buildings"] = figures.peakBuildings;
  state.counters["ended_s"] = static_cast<double>(figures.endedAt) / 1000.0;
  state.counters["hash_high"] = static_cast<double>(figures.finalHash >> 32);
  state.counters["hash_low"] = static_cast<double>(figures.finalHash & 0xffffffffu);
}
BENCHMARK(BM_RobotWar)
    ->ArgNames({"robots", "map"})
    ->Args({2, 1})
    ->Args({4, 2})
    ->Args({6, 3})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
