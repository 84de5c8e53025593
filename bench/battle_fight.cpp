// Three whole fights on the two-player map (map 1, Twin Rivers) on the
// packaged tables (tools/hashcheck/FightBattle.h), each on 1, 2, 4 and 8 road
// search threads, played as a live client plays the recording, with the state
// hash taken at every think tick:
// - BM_FightTwinRivers: 100 soldiers a side (riflemen, tesla troopers and
//   grizzly tanks) in front of 30 buildings a side, every soldier ordered to
//   attack-move on the other base every 20 s, both sides' orders in one tick,
//   to tile centres.
// - BM_HeavyFightTwinRivers: 100 soldiers a side (70 % riflemen, 20 % tesla
//   troopers, 10 % tanks); each side has a refinery, 4 prism towers, 5
//   barracks and 20 depots around tiles (30, 70) and (69, 29); the east's
//   orders come 100 ms after the west's, to tile corners. Its soldiers jam
//   around the enemy buildings and replan, and buildings die all along.
// - BM_ReplanFightTwinRivers: the heavy fight with the bases around tiles
//   (45, 55) and (54, 44) and the armies behind them: each army crosses its
//   own base and jams in the other's; it asks some 20,000 roads in its first
//   minute and solves roads ahead in thousands of batches, where the pool's
//   cost and gain show most.
//
// Counters, over one play of ten battle minutes from the start delay's end,
// each logic frame timed on the wall clock (the road searches of a tick run on
// the other threads too), in the logic thread's processor time ("cpu_": what
// a loaded machine's other programs take does not count, nor do the pool's
// threads) and in the process's processor time over all its threads
// ("proc_": what the pool's threads add, their waiting between frames
// included):
// - "wall_s", "cpu_s": the ten minutes' frames in wall time and in the
//   logic thread's time; "proc_cpu_s" the process's time over the whole play
//   (its threads joined); "wall_m1_s", "proc_cpu_m1_s" the first minute's;
// - "rtf_m1" .. "rtf_m10": battle time over wall time of each minute (the
//   real-time factor; minute 1 is the figure that matters, both armies whole
//   and fighting), "rtf_all" of the whole ten minutes; "cpu_rtf_m1",
//   "cpu_rtf_all" the same in processor time;
// - "worst_tick_ms": the slowest logic frame that ran a think tick; the label
//   says when it came and what it held (an order, mesh rebuilds, roads
//   searched); "p99_tick_ms" the 99th percentile of those frames;
//   "cpu_worst_tick_ms", "cpu_p99_tick_ms" the same in processor time;
// - "roads_m1", "searched_m1", "rebuilds_m1": the mesh roads the first minute
//   asked, those searched (not answered from the road cache) and the mesh
//   rebuilds; "tile_roads_m1" the roads it asked of the tile search (through
//   friendly soldiers, always searched when asked: they read where the
//   soldiers stand); "roads_per_min", "searched_per_min", "rebuilds_per_min"
//   over the ten; "rebuilds_saved": footprint changes that cost no rebuild of
//   their own (several in one frame, or no change to the footprints);
// - "ahead_share": the share of the searched roads solved ahead on the pool;
//   "batches" the times roads were solved ahead, "shared_batches" those
//   shared with the pool's threads (large enough to pay for a wake-up),
//   "ahead_taken" the share of the roads solved ahead that a unit took;
// - "peak_mb": the process's peak resident memory after the play;
// - "buildings_lost", "soldiers_left": how far the fight went;
// - "hash_high", "hash_low": the two halves of every think tick's state hash
//   folded in order, the same for every build and thread count that plays
//   the same battle.
// Each minute's figures are printed too, one line a minute ("proc rtf" in the
// process's time), with the batches; "ahead_batch" is the roads a batch
// solved ahead on the pool solved on average.
//
// BM_RobotBattleRebuilds counts what the mesh rebuilds once per frame save in
// robot battles (two robots on map 1, six on map 3, from the maps' start
// layouts, ten battle minutes or to the winner, as `ironvale battle --robots`
// plays them): "footprint_changes" (each was a rebuild before), "rebuilds",
// "rebuilds_saved" of which "unchanged" changed no footprint (a building
// placed and lost before it started, say) and the rest were taken together
// with another change of the same frame.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/logic/BattleKind.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattleReplay.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/logic/HeadlessBattleHost.h"
#include "battle/logic/LogicUnit.h"
#include "battle/map/MapManager.h"
#include "battle/robot/BattleRobot.h"
#include "battle/unit/ReplayBattleServices.h"
#include "engine/base/AutoreleasePool.h"
#include "network/NetManager.h"
#include "FightBattle.h"
#include "PackagedBattle.h"

namespace {

using benchbattle::countLiving;

constexpr int32_t kMapId = FightPlan::kMapId;
constexpr int64_t kWest = FightPlan::kWest;
constexpr int32_t kBegin = BattleLogic::kDefaultStartDelay;
constexpr int32_t kMinuteMs = 60000;
constexpr int kMinutes = 10;
constexpr int32_t kEndTime = kBegin + kMinutes * kMinuteMs;

struct Fight {
  std::vector<uint8_t> recording;
  std::vector<int32_t> orderTimes;  // the think ticks that carry out an order
  int32_t mapId = kMapId;
  bool robots = false;  // robot players, watched by an observer
  std::string error;
};

// One of the fights, to the end of its ten minutes.
Fight fightOf(const FightPlan& plan) {
  FightRecording made = fightRecording(plan, kEndTime);
  Fight fight;
  fight.recording = std::move(made.recording);
  fight.orderTimes = std::move(made.orderTimes);
  fight.error = std::move(made.error);
  return fight;
}

// `robots` robot players on the start layout of map `mapId`, at level 3, a
// frame end every think tick for ten battle minutes.
Fight robotFight(int32_t mapId, int robots) {
  Fight fight;
  fight.mapId = mapId;
  fight.robots = true;
  fight.recording = benchbattle::robotRecording(mapId, robots, 3, kEndTime, fight.error);
  return fight;
}

// One think tick's frame.
struct ThinkFrame {
  double seconds = 0;
  double cpuSeconds = 0;
  int32_t time = 0;  // battle time
  bool order = false;
  uint64_t rebuilds = 0;
  uint64_t searched = 0;  // roads searched when asked or solved ahead
};

struct MinuteFigures {
  double seconds = 0;
  double cpuSeconds = 0;
  double processSeconds = 0;  // from the minute's first frame to the next minute's
  uint64_t tileRoads = 0;  // the tile search's (through friendly soldiers)
  uint64_t asked = 0;
  uint64_t searched = 0;
  uint64_t rebuilds = 0;
  uint64_t batches = 0;
};

struct FightFigures {
  MinuteFigures minutes[kMinutes];
  std::vector<ThinkFrame> thinkFrames;
  MapManager::RoadStatistics roads;  // over the whole play
  double processSeconds = 0;         // over the whole play, the pool's threads joined
  int buildingsAtStart = 0;
  int soldiersAtStart = 0;
  int buildingsLost = 0;
  int soldiersLeft = 0;
  uint64_t hashes = 0;  // every think tick's state hash folded in, in order
  std::string error;
};

// Roads that cost a search: searched when asked, or solved ahead (taken or not).
uint64_t searchesOf(const MapManager::RoadStatistics& roads) { return roads.searched + roads.solvedAhead; }

FightFigures playFight(const Fight& fight, int threads) {
  FightFigures figures;
  std::vector<std::vector<uint8_t>> messages;
  if (!BattleReplay::split(fight.recording, messages, figures.error)) return figures;
  ReplayBattleServices services;
  {
    const BattleKind kind;
    std::unique_ptr<BattleLogic> logic =
        fight.robots ? kind.makeLogic(figures.error) : std::make_unique<BattleLogic>();
    if (logic == nullptr) return figures;
    logic->setServices(&services);
    logic->setWorkerThreads(threads);
    if (fight.robots) {
      BattleRobot::install(*logic);
      kind.prepare(*logic, true);
    }
    HeadlessBattleHost host(*logic, fight.mapId, kind.roomType());
    NetManager socket("Fight");  // never started: the recording stands in for the server
    auto network = std::make_unique<BattleNetwork>(logic.get(), socket, &host);
    network->setOwnPlayerId(fight.robots ? 0 : kWest);  // robots are watched by an observer
    host.initMap();
    host.initTriangles();
    if (!host.isMapReady()) {
      figures.error = host.getMapError();
      return figures;
    }
    const MapManager& map = logic->getMapManager();
    bool thought = false;
    logic->setThinkTickListener([&](const BattleLogic& battle) {
      figures.hashes = figures.hashes * 0x100000001b3ULL ^ BattleStateHash::compute(battle);
      thought = true;
    });
    bool counted = false;
    MapManager::RoadStatistics atBegin;
    size_t nextOrder = 0;
    const double processAtStart = benchbattle::processSeconds();
    // The minute whose process time runs (-1: none), read at its first frame
    // only: reading it sums every thread's time.
    int processMinute = -1;
    double processFrom = 0;
    for (std::vector<uint8_t>& message : messages) {
      if (logic->isEnded()) break;
      network->deliver(message.data(), static_cast<unsigned>(message.size()));
      while (logic->getBattleTime() + BattleLogic::kFrameMs <= logic->getServerTime()) {
        const int32_t time = logic->getBattleTime();
        const MapManager::RoadStatistics before = map.getRoadStatistics();
        thought = false;
        const int minuteOfFrame = time >= kBegin && time < kEndTime ? (time - kBegin) / kMinuteMs : -1;
        if (minuteOfFrame != processMinute) {
          const double now = benchbattle::processSeconds();
          if (processMinute >= 0) figures.minutes[processMinute].processSeconds += now - processFrom;
          processMinute = minuteOfFrame;
          processFrom = now;
        }
        const double start = benchbattle::wallSeconds(), cpuStart = benchbattle::threadSeconds();
        if (!logic->runOneFrame()) break;
        const double seconds = benchbattle::wallSeconds() - start, cpuSeconds = benchbattle::threadSeconds() - cpuStart;
        const MapManager::RoadStatistics& after = map.getRoadStatistics();
        const int32_t ranAt = logic->getBattleTime();
        const bool order = nextOrder < fight.orderTimes.size() && fight.orderTimes[nextOrder] == ranAt && thought;
        if (order) ++nextOrder;
        if (time >= kBegin && time < kEndTime) {
          MinuteFigures& minute = figures.minutes[(time - kBegin) / kMinuteMs];
          minute.seconds += seconds;
          minute.cpuSeconds += cpuSeconds;
          minute.asked += after.asked - before.asked;
          minute.tileRoads += after.tileRoads - before.tileRoads;
          minute.searched += searchesOf(after) - searchesOf(before);
          minute.rebuilds += after.rebuilds - before.rebuilds;
          minute.batches += after.batches - before.batches;
          if (thought) {
            figures.thinkFrames.push_back(
                {seconds, cpuSeconds, ranAt, order, after.rebuilds - before.rebuilds,
                 searchesOf(after) - searchesOf(before)});
          }
        }
        if (!counted && time >= kBegin) {
          figures.buildingsAtStart = countLiving(*logic, true);
          figures.soldiersAtStart = countLiving(*logic, false);
          atBegin = before;
          counted = true;
        }
        if (logic->getBattleTime() % BattleLogic::kThinkMs == 0) engine::AutoreleasePool::getInstance().drain();
      }
    }
    const MapManager::RoadStatistics& atEnd = map.getRoadStatistics();
    figures.roads = atEnd;
    figures.roads.footprintChanges = atEnd.footprintChanges - atBegin.footprintChanges;
    figures.roads.rebuilds = atEnd.rebuilds - atBegin.rebuilds;
    figures.roads.searched = atEnd.searched - atBegin.searched;
    figures.roads.solvedAhead = atEnd.solvedAhead - atBegin.solvedAhead;
    figures.roads.prepared = atEnd.prepared - atBegin.prepared;
    figures.roads.batches = atEnd.batches - atBegin.batches;
    figures.roads.sharedBatches = atEnd.sharedBatches - atBegin.sharedBatches;
    figures.buildingsLost = figures.buildingsAtStart - countLiving(*logic, true);
    figures.soldiersLeft = countLiving(*logic, false);
    network.reset();
    logic.reset();
    const double processAtEnd = benchbattle::processSeconds();
    if (processMinute >= 0) figures.minutes[processMinute].processSeconds += processAtEnd - processFrom;
    figures.processSeconds = processAtEnd - processAtStart;
  }
  engine::AutoreleasePool::getInstance().drain();
  return figures;
}

// When a think tick came and what it held.
std::string describeTick(const ThinkFrame& frame) {
  char text[120];
  std::snprintf(text, sizeof text, "at %.1f s: %s%" PRIu64 " rebuild%s, %" PRIu64 " roads searched",
                static_cast<double>(frame.time - kBegin) / 1000.0, frame.order ? "an order, " : "", frame.rebuilds,
                frame.rebuilds == 1 ? "" : "s", frame.searched);
  return text;
}

// The slowest and the 99th percentile of the think ticks by `seconds`, into
// counters named with `prefix`; answers the slowest.
template <typename Seconds>
ThinkFrame countTicks(benchmark::State& state, std::vector<ThinkFrame> frames, const std::string& prefix,
                      Seconds seconds) {
  const auto slower = [&seconds](const ThinkFrame& a, const ThinkFrame& b) { return seconds(a) < seconds(b); };
  const ThinkFrame worst = *std::max_element(frames.begin(), frames.end(), slower);
  std::sort(frames.begin(), frames.end(), slower);
  state.counters[prefix + "worst_tick_ms"] = seconds(worst) * 1000.0;
  const ThinkFrame& p99 = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
  state.counters[prefix + "p99_tick_ms"] = seconds(p99) * 1000.0;
  return worst;
}

void reportFight(benchmark::State& state, const char* name, int threads, const FightFigures& figures) {
  double total = 0.0, cpuTotal = 0.0;
  uint64_t asked = 0, searched = 0, rebuilds = 0;
  std::printf("%s, %d thread%s:\n  minute   rtf  cpu rtf  proc rtf  roads asked  searched  tile roads  rebuilds  batches\n",
              name, threads, threads == 1 ? "" : "s");
  for (int m = 0; m < kMinutes; ++m) {
    const MinuteFigures& minute = figures.minutes[m];
    total += minute.seconds;
    cpuTotal += minute.cpuSeconds;
    asked += minute.asked;
    searched += minute.searched;
    rebuilds += minute.rebuilds;
    const double rtf = minute.seconds > 0.0 ? 60.0 / minute.seconds : 0.0;
    const double cpuRtf = minute.cpuSeconds > 0.0 ? 60.0 / minute.cpuSeconds : 0.0;
    const double processRtf = minute.processSeconds > 0.0 ? 60.0 / minute.processSeconds : 0.0;
    if (minute.seconds > 0.0) state.counters["rtf_m" + std::to_string(m + 1)] = rtf;
    std::printf("  %6d %5.0f %8.0f %9.0f %12" PRIu64 " %9" PRIu64 " %11" PRIu64 " %9" PRIu64 " %8" PRIu64 "\n", m + 1,
                rtf, cpuRtf, processRtf, minute.asked, minute.searched, minute.tileRoads, minute.rebuilds,
                minute.batches);
  }
  state.counters["wall_s"] = total;
  state.counters["cpu_s"] = cpuTotal;
  state.counters["proc_cpu_s"] = figures.processSeconds;
  state.counters["wall_m1_s"] = figures.minutes[0].seconds;
  state.counters["proc_cpu_m1_s"] = figures.minutes[0].processSeconds;
  state.counters["rtf_all"] = total > 0.0 ? 60.0 * kMinutes / total : 0.0;
  state.counters["cpu_rtf_all"] = cpuTotal > 0.0 ? 60.0 * kMinutes / cpuTotal : 0.0;
  if (figures.minutes[0].cpuSeconds > 0.0) state.counters["cpu_rtf_m1"] = 60.0 / figures.minutes[0].cpuSeconds;
  state.counters["roads_m1"] = static_cast<double>(figures.minutes[0].asked);
  state.counters["tile_roads_m1"] = static_cast<double>(figures.minutes[0].tileRoads);
  state.counters["searched_m1"] = static_cast<double>(figures.minutes[0].searched);
  state.counters["rebuilds_m1"] = static_cast<double>(figures.minutes[0].rebuilds);
  state.counters["roads_per_min"] = static_cast<double>(asked) / kMinutes;
  state.counters["searched_per_min"] = static_cast<double>(searched) / kMinutes;
  state.counters["rebuilds_per_min"] = static_cast<double>(rebuilds) / kMinutes;
  state.counters["rebuilds_saved"] =
      static_cast<double>(figures.roads.footprintChanges) - static_cast<double>(figures.roads.rebuilds);
  const uint64_t searches = figures.roads.searched + figures.roads.solvedAhead;
  state.counters["ahead_share"] =
      searches > 0 ? static_cast<double>(figures.roads.solvedAhead) / static_cast<double>(searches) : 0.0;
  state.counters["batches"] = static_cast<double>(figures.roads.batches);
  state.counters["shared_batches"] = static_cast<double>(figures.roads.sharedBatches);
  state.counters["ahead_taken"] = figures.roads.solvedAhead > 0 ? static_cast<double>(figures.roads.prepared) /
                                                                      static_cast<double>(figures.roads.solvedAhead)
                                                                : 0.0;
  state.counters["ahead_batch"] = figures.roads.batches > 0 ? static_cast<double>(figures.roads.solvedAhead) /
                                                                  static_cast<double>(figures.roads.batches)
                                                            : 0.0;
  if (!figures.thinkFrames.empty()) {
    const ThinkFrame worst = countTicks(state, figures.thinkFrames, "", [](const ThinkFrame& f) { return f.seconds; });
    const ThinkFrame cpuWorst =
        countTicks(state, figures.thinkFrames, "cpu_", [](const ThinkFrame& f) { return f.cpuSeconds; });
    state.SetLabel("worst tick " + describeTick(worst) + "; in processor time " + describeTick(cpuWorst));
  }
  benchbattle::countPeakMemory(state);
  state.counters["threads"] = threads;
  state.counters["buildings"] = figures.buildingsAtStart;
  state.counters["soldiers"] = figures.soldiersAtStart;
  state.counters["buildings_lost"] = figures.buildingsLost;
  state.counters["soldiers_left"] = figures.soldiersLeft;
  state.counters["hash_high"] = static_cast<double>(figures.hashes >> 32);
  state.counters["hash_low"] = static_cast<double>(figures.hashes & 0xffffffffu);
  std::printf("  hash %016" PRIx64 "\n", figures.hashes);
}

void runFight(benchmark::State& state, const char* name, const FightPlan& plan) {
  const benchbattle::PackagedTables tables(kMapId);
  if (!tables.loaded()) {
    state.SkipWithError("the packaged tables were not found under the build's Resources/");
    return;
  }
  const Fight fight = fightOf(plan);
  if (!fight.error.empty()) {
    state.SkipWithError(fight.error.c_str());
    return;
  }
  const int threads = static_cast<int>(state.range(0));
  FightFigures figures;
  for (auto _ : state) {
    figures = playFight(fight, threads);
    if (!figures.error.empty()) {
      state.SkipWithError(figures.error.c_str());
      return;
    }
  }
  reportFight(state, name, threads, figures);
}

// Each fight on 1, 2, 4 and 8 road search threads, played once.
void onThreadCounts(benchmark::internal::Benchmark* bench) {
  bench->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kSecond)->Iterations(1);
}

void BM_FightTwinRivers(benchmark::State& state) { runFight(state, "the bench's fight", FightPlan::bench()); }
BENCHMARK(BM_FightTwinRivers)->Apply(onThreadCounts);

void BM_HeavyFightTwinRivers(benchmark::State& state) { runFight(state, "the heavy fight", FightPlan::heavy()); }
BENCHMARK(BM_HeavyFightTwinRivers)->Apply(onThreadCounts);

void BM_ReplanFightTwinRivers(benchmark::State& state) {
  runFight(state, "the replanning fight", FightPlan::replanning());
}
BENCHMARK(BM_ReplanFightTwinRivers)->Apply(onThreadCounts);

// Robots on map 1 (2) or map 3 (6), on one road search thread.
void BM_RobotBattleRebuilds(benchmark::State& state) {
  const int robots = static_cast<int>(state.range(0));
  const int32_t mapId = robots <= 2 ? 1 : 3;
  const benchbattle::PackagedTables tables(mapId, IRONVALE_SOURCE_RESOURCES "/");
  if (!tables.loaded()) {
    state.SkipWithError("the packaged tables were not found under the build's Resources/");
    return;
  }
  const Fight fight = robotFight(mapId, robots);
  if (!fight.error.empty()) {
    state.SkipWithError(fight.error.c_str());
    return;
  }
  FightFigures figures;
  for (auto _ : state) {
    figures = playFight(fight, 1);
    if (!figures.error.empty()) {
      state.SkipWithError(figures.error.c_str());
      return;
    }
  }
  const MapManager::RoadStatistics& roads = figures.roads;
  state.counters["footprint_changes"] = static_cast<double>(roads.footprintChanges);
  state.counters["rebuilds"] = static_cast<double>(roads.rebuilds);
  state.counters["rebuilds_saved"] = static_cast<double>(roads.footprintChanges) - static_cast<double>(roads.rebuilds);
  state.counters["unchanged"] = static_cast<double>(roads.unchangedFootprints);
  state.counters["hash_high"] = static_cast<double>(figures.hashes >> 32);
  state.counters["hash_low"] = static_cast<double>(figures.hashes & 0xffffffffu);
}
BENCHMARK(BM_RobotBattleRebuilds)->ArgName("robots")->Arg(2)->Arg(6)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
