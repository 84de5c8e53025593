// Plays one of the fights of tools/hashcheck/FightBattle.h to the end of its
// ten minutes on the packaged two-player map, as the west's client, and
// prints the state hash of every think tick, one "<time> <hash>" line each,
// so that two runs on different numbers of road search threads agree when
// their outputs are identical (scripts/ci-steps/31-determinism-road-threads.sh):
//
//   fightcheck [bench | heavy | replanning] [--threads N]
//
// The replanning fight by default, on one thread. Standard error gets the
// batches of roads solved ahead that the pool's threads shared, the roads
// solved ahead and of those the ones the units took; exit 1 when the fight
// does not play, 2 on a wrong argument.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FightBattle.h"
#include "RobotBattle.h"
#include "battle/logic/BattleLogic.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "foundation/CFGMap.h"

int main(int argc, char** argv) {
  std::string name = "replanning";
  long threads = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
      char* end = nullptr;
      threads = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || threads < 1 || threads > 64) {
        std::fprintf(stderr, "fightcheck: --threads takes a number from 1 to 64\n");
        return 2;
      }
    } else {
      name = argv[i];
    }
  }
  FightPlan plan;
  if (name == "bench") {
    plan = FightPlan::bench();
  } else if (name == "heavy") {
    plan = FightPlan::heavy();
  } else if (name == "replanning") {
    plan = FightPlan::replanning();
  } else {
    std::fprintf(stderr, "fightcheck: no fight \"%s\" (bench, heavy or replanning)\n", name.c_str());
    return 2;
  }
  engine::setLogLevel(engine::LogLevel::Info);  // the headless battle's missing pictures
  // The map table of the build's Resources names the fight's map.
  engine::FileUtils::getInstance().setSearchPaths({IRONVALE_BUILD_RESOURCES});
  CFGMap::load(false);
  const FightRecording fight = fightRecording(plan, BattleLogic::kDefaultStartDelay + 10 * 60000);
  if (!fight.error.empty()) {
    std::fprintf(stderr, "fightcheck: %s\n", fight.error.c_str());
    return 1;
  }
  BattleLogic::setDefaultWorkerThreads(static_cast<int>(threads));
  const RobotOutcome outcome = RobotBattle::playLive(fight.recording, BattleKind(), FightPlan::kMapId, FightPlan::kWest);
  if (!outcome.error.empty() || outcome.ticks.empty()) {
    std::fprintf(stderr, "fightcheck: the %s fight did not play: %s\n", name.c_str(), outcome.error.c_str());
    return 1;
  }
  for (const TickHash& tick : outcome.ticks) std::printf("%d %016" PRIx64 "\n", tick.logicTime, tick.hash);
  std::fprintf(stderr,
               "%s fight on %ld thread%s: %zu think ticks, %" PRIu64 " batches shared with the pool's threads, %" PRIu64
               " roads solved ahead, %" PRIu64 " taken\n",
               name.c_str(), threads, threads == 1 ? "" : "s", outcome.ticks.size(), outcome.sharedBatches,
               outcome.roadsSolvedAhead, outcome.roadsTakenAhead);
  return 0;
}
