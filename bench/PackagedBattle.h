#pragma once
// What the benchmarks that play whole battles on the packaged tables share:
// the tables and maps of the build's Resources (the search paths back
// afterwards), the thread's processor time, and the living units counted.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/LogicUnit.h"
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

// The thread's processor time in seconds: what other programs on the machine
// take of it does not count.
inline double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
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

// The counters of a timed play: "rtf_m1" .. of each battle minute's frame
// seconds (the real-time factor), "worst_tick_ms" and "p99_tick_ms" of the
// frames that ran a think tick, and "peak_mb", the process's peak resident
// memory. Answers the seconds of all minutes.
inline double countPlay(benchmark::State& state, const double* minuteSeconds, int minutes,
                        std::vector<double> thinkFrames) {
  double total = 0.0;
  for (int m = 0; m < minutes; ++m) {
    total += minuteSeconds[m];
    if (minuteSeconds[m] > 0.0) state.counters["rtf_m" + std::to_string(m + 1)] = 60.0 / minuteSeconds[m];
  }
  std::sort(thinkFrames.begin(), thinkFrames.end());
  if (!thinkFrames.empty()) {
    state.counters["worst_tick_ms"] = thinkFrames.back() * 1000.0;
    state.counters["p99_tick_ms"] =
        thinkFrames[std::min(thinkFrames.size() - 1, thinkFrames.size() * 99 / 100)] * 1000.0;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return total;
}

}  // namespace benchbattle
