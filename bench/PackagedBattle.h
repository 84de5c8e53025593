#pragma once
// What the benchmarks that play whole battles on the packaged tables share:
// the tables and maps of the build's Resources (the search paths back
// afterwards), robot battles' recordings, the wall clock, the thread's and
// the process's processor time, and the living units counted.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleStart.h"
#include "battle/logic/LogicUnit.h"
#include "battle/logic/RecordingWriter.h"
#include "battle/map/MapManager.h"
#include "battle/robot/RobotStartLayout.h"
#include "battle/unit/ReplayBattleServices.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "foundation/CFGMap.h"

namespace benchbattle {

// The packaged tables, with map `mapId` in the map table; files the build
// does not make (the maps' start layouts) from `sourceFolder` when given.
class PackagedTables {
 public:
  explicit PackagedTables(int32_t mapId, const std::string& sourceFolder = std::string())
      : searchPaths_(engine::FileUtils::getInstance().getSearchPaths()), logLevel_(engine::logLevel()) {
    engine::setLogLevel(engine::LogLevel::Warning);  // the headless battle's missing pictures
    std::vector<std::string> folders = {IRONVALE_BUILD_RESOURCES "/"};
    if (!sourceFolder.empty()) folders.push_back(sourceFolder);
    engine::FileUtils::getInstance().setSearchPaths(folders);
    CFGMap::load(false);
    loaded_ = ReplayBattleServices::loadBattleTables() && CFGMap::getConfig(mapId) != nullptr;
  }
  ~PackagedTables() {
    engine::FileUtils::getInstance().setSearchPaths(searchPaths_);
    engine::setLogLevel(logLevel_);
  }
  PackagedTables(const PackagedTables&) = delete;
  PackagedTables& operator=(const PackagedTables&) = delete;
  bool loaded() const { return loaded_; }

 private:
  std::vector<std::string> searchPaths_;
  engine::LogLevel logLevel_;
  bool loaded_ = false;
};

// A robot battle as `ironvale battle --robots N --map M` feeds it: `robots`
// computer players seated on the start layout of map `mapId` at `level`,
// the start message, then a frame end every think tick up to battle time
// `endTime` (the robots' commands stay in the local queue). Empty, with
// `error` said, when the map or its layout is missing. The map table must be
// loaded, the start layouts within the search paths.
inline std::vector<uint8_t> robotRecording(int32_t mapId, int robots, uint16_t level, int32_t endTime,
                                           std::string& error) {
  const CFGMap* row = CFGMap::getConfig(mapId);
  RobotStartLayout layout;
  if (row == nullptr) {
    error = "the map table has no map " + std::to_string(mapId);
    return {};
  }
  if (!layout.load(row->mapDataId, error)) return {};
  MapManager map;
  map.init(row->mapDataId);
  BattleStartMessage start;
  start.roomId = mapId;
  start.battleNumber = 1;
  start.revealSwitch = 0;
  if (!robotstart::compose(map, layout, robots, level, start, error)) return {};
  RecordingWriter writer;
  writer.add(start.encode());
  for (int32_t time = BattleLogic::kThinkMs; time <= endTime; time += BattleLogic::kThinkMs) writer.frameEnd(time);
  return writer.bytes();
}

// Wall-clock seconds.
inline double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The thread's processor time in seconds: what other programs on the machine
// take of it does not count.
inline double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The process's processor time in seconds, over all its threads (those that
// ended included).
inline double processSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Living units that belong to a player: the buildings, or every other kind.
inline int countLiving(const BattleLogic& logic, bool buildings) {
  int count = 0;
  for (const LogicUnit* unit : logic.getUnits()) {
    if (unit->getHp() <= 0 || unit->getPlayer() == nullptr) continue;
    count += (unit->getUnitClass() == kUnitClassBuilding) == buildings ? 1 : 0;
  }
  return count;
}

// The slowest and the 99th percentile of a play's think-tick frames (in
// seconds) as counters `prefix` "worst_tick_ms" and `prefix` "p99_tick_ms".
inline void countTicks(benchmark::State& state, std::vector<double> thinkFrames, const std::string& prefix) {
  if (thinkFrames.empty()) return;
  std::sort(thinkFrames.begin(), thinkFrames.end());
  state.counters[prefix + "worst_tick_ms"] = thinkFrames.back() * 1000.0;
  state.counters[prefix + "p99_tick_ms"] =
      thinkFrames[std::min(thinkFrames.size() - 1, thinkFrames.size() * 99 / 100)] * 1000.0;
}

// The process's peak resident memory as the counter "peak_mb".
inline void countPeakMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace benchbattle
