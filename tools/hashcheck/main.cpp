// Prints the state hash of every think tick of three scripted headless
// battles, one line each, so two builds (compilers, processors) agree on
// battle determinism when their outputs are identical:
//
//   "<time> <hash>"    the scripted battle of probe units: the frame loop with
//                      catch-up speeds, echoed and local command queues, frame
//                      markers in irregular bursts, wall-clock steps of varying
//                      length (BattleLogic, command executors, players);
//   "u <time> <hash>"  real units: the unit factory, move, parabola, turn and
//                      sequence actions with float durations, shields and
//                      paralysis, hold and normal orders (Unit, UnitAction,
//                      effects, the logic's trigonometry);
//   "m <time> <hash>"  the navigation mesh: building footprints placed and
//                      removed every half second (polygon union, constrained
//                      triangulation, the narrower retry of refused regions)
//                      and walkers on roads over the mesh (triangle road
//                      search, portal points, walking in 25 ms frames);
//   "a <time> <hash>"  two armies on the test ground fighting to the last
//                      unit (target search and its merge sort, chases and
//                      standing tiles, fight statuses, bullets of every
//                      timing, damage, area hits, soldiers walking roads),
//                      played as a live client; then "s <x> <y>", a standing
//                      tile whose choice the non-transitive tile order decides;
//   "f <time> <hash>"  two armies marching in formation across the two-player
//                      map over its bridges (crowd avoidance with the map's
//                      obstacle areas, formation speeds and waits, a transport
//                      boarding and putting down riflemen), played live;
//   "p <time> <hash>"  two bases building up: barracks, a vehicle factory
//                      and laboratories train and research through their
//                      queues, with a main barrack, rally points and units,
//                      cancels and refusals, played live;
//   "c <time> <hash>"  every vehicle, aircraft and soldier kind with rules of
//                      its own against each other on the test ground (split
//                      targets, the flak magazine, lasting flames, a crew that
//                      bails out, bombs and their flights), played live;
//   "t <time> <hash>"  every unit kind of the tables (but the harvester and the
//                      beam soldiers) a side each on the two-player map:
//                      stealth and its detectors, suicide blasts, leaping
//                      spiders, the jet fighters' racks, a transport plane,
//                      played live as the west, as the east and as observers
//                      of either side, and replayed;
//   "b <time> <hash>"  the beam soldiers of both sides on the test ground:
//                      mind control and time stop, space-time jumps, prism
//                      towers bouncing their beams, silos, and a missile
//                      exchange (a high explosive and an electromagnetic
//                      pulse, twice), played live as the west, as the east
//                      and as observers of either side, and replayed;
//   "e <time> <hash>"  the economy of the two-player map: harvesters mining
//                      gold and crystal fields and unloading at their
//                      refineries, a barrack built by a harvester and sold, a
//                      second one cancelled, played live; then
//   "g <time> <west gold> <west crystal> <east gold> <east crystal>" at every
//                      think tick where an amount changed;
//   "r <time> <hash>"  one robot player a side on the packaged two-player map
//                      from the packaged tables, building, training,
//                      researching and harvesting for five battle minutes,
//                      played live twice and replayed;
//   "k <time> <hash>"  campaign stage 2001 on the two-player map: a person who
//                      gives no orders against a robot, the stage's end test
//                      and upgrade list, its start begun by the script;
//   "v <time> <hash>"  the same stage in the tutorial's novice mode;
//   "w <time> <hash>"  the training camp on its map: riflemen against tanks,
//                      set out in square and round rings, to the end;
//                      each played live twice and replayed with the same kind.
//
// It fails (exit 1) when the mesh battle no longer takes the narrower retry or
// plans no road, when the march's transport no longer boards and puts down
// its riflemen, when the army battle's, the march's, the build-up's, the
// types battle's or the economy's replay (or the economy's second live run)
// disagrees with its live run, the army battle leaves both armies standing,
// the types battle's armoured vehicles bail out nobody, the all-kinds battle
// differs by viewer or in its replay or no longer has every armed kind fire,
// a detector reveal, a suicide attack, a death blast and a boarding, the
// beams battle differs by viewer or in its replay or no longer has a unit
// held by each beam, a jump, a bounce and four missiles, or the
// economy brings in no gold or no crystal or its barrack never stands, so the
// comparison keeps reaching those paths.
//
// With --threads N every battle searches each think tick's roads on N
// threads (1: each road when asked, as by default): the hashes are the same.
// N is a whole number from 1 to 64, as the desktop host takes it; another
// value ends the run at once with exit code 2 and the reason.
// On more than one thread it fails when no battle solves roads ahead.
//   hashcheck [BATTLE_MS] [--threads N]
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ArmyBattle.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/WorkerThreadsOption.h"
#include "MapBattle.h"
#include "RobotBattle.h"
#include "ScriptedBattle.h"
#include "UnitBattle.h"

namespace {

// Mesh roads the live runs solved ahead on the road search threads.
uint64_t roadsSolvedAhead = 0;

bool sameRun(const ArmyOutcome& a, const ArmyOutcome& b) {
  if (!a.error.empty() || !b.error.empty() || a.ticks.empty() || a.ticks.size() != b.ticks.size()) return false;
  for (size_t i = 0; i < a.ticks.size(); ++i) {
    if (a.ticks[i].logicTime != b.ticks[i].logicTime || a.ticks[i].hash != b.ticks[i].hash) return false;
  }
  return a.funds == b.funds;
}

// One robot a side on the packaged two-player map: the live run is printed;
// a second live run and the replay must hash alike, and the robots must have
// built, trained and researched.
int checkRobots() {
  const std::vector<uint8_t> battle = RobotBattle::recording();
  if (battle.empty()) {
    std::fprintf(stderr, "hashcheck: the packaged two-player map for the robot battle was not found\n");
    return 1;
  }
  const RobotOutcome live = RobotBattle::playLive(battle);
  roadsSolvedAhead += live.roadsSolvedAhead;
  for (const TickHash& tick : live.ticks) {
    std::printf("r %d %016" PRIx64 "\n", tick.logicTime, tick.hash);
  }
  std::fprintf(stderr, "robots: buildings %d and %d, soldiers %d and %d, %d technologies\n", live.buildings[0],
               live.buildings[1], live.soldiers[0], live.soldiers[1], live.technologies);
  const RobotOutcome again = RobotBattle::playLive(battle);
  const RobotOutcome replayed = RobotBattle::playReplay(battle);
  const auto same = [&live](const RobotOutcome& other) {
    if (!live.error.empty() || !other.error.empty() || live.ticks.empty() || other.ticks.size() != live.ticks.size()) {
      return false;
    }
    for (size_t i = 0; i < live.ticks.size(); ++i) {
      if (other.ticks[i].logicTime != live.ticks[i].logicTime || other.ticks[i].hash != live.ticks[i].hash) {
        return false;
      }
    }
    return true;
  };
  if (!same(again) || !same(replayed)) {
    std::fprintf(stderr, "hashcheck: the robot battle's second run or its replay disagrees with its live run %s%s%s\n",
                 live.error.c_str(), again.error.c_str(), replayed.error.c_str());
    return 1;
  }
  if (live.buildings[0] < 3 || live.buildings[1] < 3 || live.soldiers[0] <= 2 * 2 || live.soldiers[1] <= 2 * 2) {
    std::fprintf(stderr, "hashcheck: the robots no longer build and train from their plans\n");
    return 1;
  }
  return 0;
}

bool sameTicks(const RobotOutcome& a, const RobotOutcome& b) {
  if (!a.error.empty() || !b.error.empty() || a.ticks.empty() || a.ticks.size() != b.ticks.size()) return false;
  for (size_t i = 0; i < a.ticks.size(); ++i) {
    if (a.ticks[i].logicTime != b.ticks[i].logicTime || a.ticks[i].hash != b.ticks[i].hash) return false;
  }
  return true;
}

// A battle of its own kind: printed live; a second live run and the replay
// built with the same kind must hash alike.
int checkKind(const char* tag, const std::vector<uint8_t>& battle, const BattleKind& kind, int32_t mapId) {
  if (battle.empty()) {
    std::fprintf(stderr, "hashcheck: the packaged map of the %s battle was not found\n", tag);
    return 1;
  }
  const RobotOutcome live = RobotBattle::playLive(battle, kind, mapId);
  roadsSolvedAhead += live.roadsSolvedAhead;
  for (const TickHash& tick : live.ticks) {
    std::printf("%s %d %016" PRIx64 "\n", tag, tick.logicTime, tick.hash);
  }
  const RobotOutcome again = RobotBattle::playLive(battle, kind, mapId);
  const RobotOutcome replayed = RobotBattle::playReplay(battle, kind, mapId);
  if (!sameTicks(live, again) || !sameTicks(live, replayed)) {
    std::fprintf(stderr, "hashcheck: the %s battle's second run or its replay disagrees with its live run %s%s%s\n",
                 tag, live.error.c_str(), again.error.c_str(), replayed.error.c_str());
    return 1;
  }
  return 0;
}

int checkKinds() {
  const std::vector<uint8_t> campaign = RobotBattle::campaignRecording();
  if (checkKind("k", campaign, BattleKind::campaign(RobotBattle::kCampaignStage), RobotBattle::kMapId) != 0) return 1;
  if (checkKind("v", campaign, BattleKind::campaign(RobotBattle::kCampaignStage, true), RobotBattle::kMapId) != 0) {
    return 1;
  }
  return checkKind("w", RobotBattle::trainingRecording(), BattleKind::training(), BattleKind::kTrainingMapId);
}

int checkEconomy() {
  const std::vector<uint8_t> economy = ArmyBattle::economyRecording();
  if (economy.empty()) {
    std::fprintf(stderr, "hashcheck: the two-player map for the economy was not found\n");
    return 1;
  }
  const ArmyOutcome live = ArmyBattle::playLive(economy, ArmyBattle::kMarchMap);
  roadsSolvedAhead += live.roadsSolvedAhead;
  for (const TickHash& tick : live.ticks) {
    std::printf("e %d %016" PRIx64 "\n", tick.logicTime, tick.hash);
  }
  int goldRises = 0;
  int crystalRises = 0;
  for (size_t i = 0; i < live.funds.size(); ++i) {
    const PlayerFunds& funds = live.funds[i];
    std::printf("g %d %d %d %d %d\n", funds.logicTime, funds.gold[0], funds.crystal[0], funds.gold[1],
                funds.crystal[1]);
    if (i == 0) continue;
    const PlayerFunds& before = live.funds[i - 1];
    goldRises += funds.gold[0] > before.gold[0];
    crystalRises += funds.crystal[0] > before.crystal[0] || funds.crystal[1] > before.crystal[1];
  }
  std::fprintf(stderr, "economy: %d gold and %d crystal arrivals, barrack %s\n", goldRises, crystalRises,
               live.barrackStood ? "stood" : "never stood");
  const ArmyOutcome again = ArmyBattle::playLive(economy, ArmyBattle::kMarchMap);
  const ArmyOutcome replayed = ArmyBattle::playReplay(economy, ArmyBattle::kMarchMap);
  if (!sameRun(live, again) || !sameRun(live, replayed)) {
    std::fprintf(stderr, "hashcheck: the economy's second run or its replay disagrees with its live run%s%s\n",
                 again.error.c_str(), replayed.error.c_str());
    return 1;
  }
  if (goldRises == 0 || crystalRises == 0 || !live.barrackStood) {
    std::fprintf(stderr, "hashcheck: the economy no longer mines both kinds and raises its barrack\n");
    return 1;
  }
  return 0;
}

// The east's live run, the observers' of either side and the replay hash as
// the west's does; false, with a line, when one differs.
bool sameForEveryViewer(const std::vector<uint8_t>& battle, int32_t mapId, const ArmyOutcome& live,
                        const char* name) {
  ArmyLivePlay east;
  east.ownPlayerId = ArmyBattle::kEastPlayer;
  ArmyLivePlay watchingWest;
  watchingWest.ownPlayerId = 0;
  watchingWest.viewedPlayerId = ArmyBattle::kWestPlayer;
  ArmyLivePlay watchingEast = watchingWest;
  watchingEast.viewedPlayerId = ArmyBattle::kEastPlayer;
  const ArmyOutcome others[] = {ArmyBattle::playLive(battle, mapId, east),
                                ArmyBattle::playLive(battle, mapId, watchingWest),
                                ArmyBattle::playLive(battle, mapId, watchingEast),
                                ArmyBattle::playReplay(battle, mapId)};
  for (const ArmyOutcome& other : others) {
    if (!sameRun(live, other)) {
      std::fprintf(stderr, "hashcheck: the %s battle differs by viewer or in its replay%s%s\n", name,
                   live.error.c_str(), other.error.c_str());
      return false;
    }
  }
  return true;
}

// Every kind on the two-player map: the west's live run is printed; the
// east's, the observers' of either side and the replay must hash alike.
int checkAllKinds() {
  const std::vector<uint8_t> battle = ArmyBattle::allKindsRecording();
  if (battle.empty()) {
    std::fprintf(stderr, "hashcheck: the two-player map for the all-kinds battle was not found\n");
    return 1;
  }
  const ArmyOutcome live = ArmyBattle::playLive(battle, ArmyBattle::kMarchMap);
  roadsSolvedAhead += live.roadsSolvedAhead;
  for (const TickHash& tick : live.ticks) {
    std::printf("t %d %016" PRIx64 "\n", tick.logicTime, tick.hash);
  }
  std::fprintf(stderr,
               "all kinds: %d shots from %d kinds, %d kills, soldiers left %d and %d; %d stealthed unit ticks, %d "
               "reveals by detectors, %d suicide attacks, %d death blasts, %d ticks with a loaded transport\n",
               live.shots, static_cast<int>(live.firingTypes.size()), live.kills, live.soldiersLeft[0],
               live.soldiersLeft[1], live.stealthedTicks, live.revealedByDetectors, live.suicideAttacks,
               live.deathBlasts, live.boardings);
  if (!sameForEveryViewer(battle, ArmyBattle::kMarchMap, live, "all-kinds")) return 1;
  if (live.kills == 0 || static_cast<int>(live.firingTypes.size()) < ArmyBattle::kAllKindsArmed ||
      live.revealedByDetectors == 0 || live.suicideAttacks == 0 || live.deathBlasts == 0 || live.boardings == 0) {
    std::fprintf(stderr, "hashcheck: the all-kinds battle no longer has every kind fire, a detector reveal, a "
                         "suicide attack, a suicide tank's death blast and a boarding\n");
    return 1;
  }
  return 0;
}

// The beams battle: printed as the west plays it; the east's, the
// observers' and the replay must hash alike.
int checkBeams() {
  const ArmyBattle::BeamKinds kinds;
  const std::vector<uint8_t> battle = ArmyBattle::beamsRecording();
  if (battle.empty()) {
    std::fprintf(stderr, "hashcheck: the test ground for the beams battle has no room\n");
    return 1;
  }
  const ArmyOutcome live = ArmyBattle::playLive(battle);
  roadsSolvedAhead += live.roadsSolvedAhead;
  for (const TickHash& tick : live.ticks) {
    std::printf("b %d %016" PRIx64 "\n", tick.logicTime, tick.hash);
  }
  std::fprintf(stderr,
               "beams: %d shots, %d kills, soldiers left %d and %d; %d held unit ticks by mind control, %d by time "
               "stop, %d jump ticks, %d bounced bullets, %d missiles, last unit id %d\n",
               live.shots, live.kills, live.soldiersLeft[0], live.soldiersLeft[1], live.mindControlTicks,
               live.timeStopTicks, live.jumpTicks, live.bounces, live.missiles, live.lastUnitId);
  if (!sameForEveryViewer(battle, ArmyBattle::kArmyMap, live, "beams")) return 1;
  if (live.mindControlTicks == 0 || live.timeStopTicks == 0 || live.jumpTicks == 0 || live.bounces == 0 ||
      live.missiles < 4) {
    std::fprintf(stderr, "hashcheck: the beams battle no longer holds units with both beams, jumps, bounces and "
                         "launches its four missiles\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int32_t milliseconds = 60000;
  int threads = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--threads") == 0) {
      // Read as the desktop host reads it: a refused count ends the run before anything plays.
      const char* text = i + 1 < argc ? argv[++i] : nullptr;
      threads = WorkerThreadsOption::read(text);
      if (threads == 0) {
        std::fprintf(stderr, "hashcheck: %s\n", WorkerThreadsOption::refusal(text).c_str());
        return 2;
      }
    } else {
      milliseconds = std::atoi(argv[i]);
    }
  }
  BattleLogic::setDefaultWorkerThreads(threads);
  for (const TickHash& tick : ScriptedBattle::run(milliseconds)) {
    std::printf("%d %016" PRIx64 "\n", tick.logicTime, tick.hash);
  }
  for (const TickHash& tick : UnitBattle::run(milliseconds / 2)) {
    std::printf("u %d %016" PRIx64 "\n", tick.logicTime, tick.hash);
  }
  MapBattleCoverage coverage;
  for (const TickHash& tick : MapBattle::run(milliseconds / 2, &coverage)) {
    std::printf("m %d %016" PRIx64 "\n", tick.logicTime, tick.hash);
  }
  std::fprintf(stderr, "mesh battle: %d rebuilds, %d regions narrowed, %d roads (%d partial)\n", coverage.rebuilds,
               coverage.narrowedRegions, coverage.roads, coverage.partialRoads);
  if (milliseconds >= 60000 && (coverage.narrowedRegions == 0 || coverage.roads == 0)) {
    std::fprintf(stderr, "hashcheck: the mesh battle no longer reaches the narrower retry and the road search\n");
    return 1;
  }

  const std::vector<uint8_t> recording = ArmyBattle::recording();
  const ArmyOutcome live = ArmyBattle::playLive(recording);
  for (const TickHash& tick : live.ticks) {
    std::printf("a %d %016" PRIx64 "\n", tick.logicTime, tick.hash);
  }
  const engine::Vec2 standing = ArmyBattle::standingTile();
  std::printf("s %.3f %.3f\n", static_cast<double>(standing.x), static_cast<double>(standing.y));
  std::fprintf(stderr, "army battle: %d shots, %d kills, soldiers left %d and %d\n", live.shots, live.kills,
               live.soldiersLeft[0], live.soldiersLeft[1]);
  const ArmyOutcome replayed = ArmyBattle::playReplay(recording);
  if (!live.error.empty() || !replayed.error.empty()) {
    std::fprintf(stderr, "hashcheck: the army battle did not play: %s%s\n", live.error.c_str(),
                 replayed.error.c_str());
    return 1;
  }
  bool agree = replayed.ticks.size() == live.ticks.size();
  for (size_t i = 0; agree && i < live.ticks.size(); ++i) agree = replayed.ticks[i].hash == live.ticks[i].hash;
  if (!agree) {
    std::fprintf(stderr, "hashcheck: the army battle's replay disagrees with its live run\n");
    return 1;
  }
  if (live.soldiersLeft[0] != 0 && live.soldiersLeft[1] != 0) {
    std::fprintf(stderr, "hashcheck: both armies are still standing at the end of their battle\n");
    return 1;
  }

  const std::vector<uint8_t> march = ArmyBattle::marchRecording();
  if (march.empty()) {
    std::fprintf(stderr, "hashcheck: the two-player map for the march was not found\n");
    return 1;
  }
  const ArmyOutcome marched = ArmyBattle::playLive(march, ArmyBattle::kMarchMap);
  roadsSolvedAhead += marched.roadsSolvedAhead;
  for (const TickHash& tick : marched.ticks) {
    std::printf("f %d %016" PRIx64 "\n", tick.logicTime, tick.hash);
  }
  std::fprintf(stderr, "march: soldiers left %d and %d, furthest x %.1f, %d carried, %d still aboard\n",
               marched.soldiersLeft[0], marched.soldiersLeft[1], static_cast<double>(marched.crowdSpan),
               marched.carriedMost, marched.carriedAtEnd);
  if (marched.carriedMost == 0 || marched.carriedAtEnd != 0) {
    std::fprintf(stderr, "hashcheck: the march's transport no longer takes its riflemen aboard and puts them down\n");
    return 1;
  }
  const ArmyOutcome marchReplayed = ArmyBattle::playReplay(march, ArmyBattle::kMarchMap);
  bool marchAgrees = marched.error.empty() && marchReplayed.error.empty() && !marched.ticks.empty() &&
                     marchReplayed.ticks.size() == marched.ticks.size();
  for (size_t i = 0; marchAgrees && i < marched.ticks.size(); ++i) {
    marchAgrees = marchReplayed.ticks[i].hash == marched.ticks[i].hash;
  }
  if (!marchAgrees) {
    std::fprintf(stderr, "hashcheck: the march's replay disagrees with its live run%s%s\n", marched.error.c_str(),
                 marchReplayed.error.c_str());
    return 1;
  }

  const std::vector<uint8_t> buildUp = ArmyBattle::buildUpRecording();
  const ArmyOutcome built = ArmyBattle::playLive(buildUp);
  for (const TickHash& tick : built.ticks) {
    std::printf("p %d %016" PRIx64 "\n", tick.logicTime, tick.hash);
  }
  std::fprintf(stderr, "build-up: %d units trained, %d technologies known, soldiers %d and %d\n", built.trained,
               built.technologies, built.soldiersLeft[0], built.soldiersLeft[1]);
  const ArmyOutcome builtReplayed = ArmyBattle::playReplay(buildUp);
  bool buildUpAgrees = built.error.empty() && builtReplayed.error.empty() && !built.ticks.empty() &&
                       builtReplayed.ticks.size() == built.ticks.size();
  for (size_t i = 0; buildUpAgrees && i < built.ticks.size(); ++i) {
    buildUpAgrees = builtReplayed.ticks[i].hash == built.ticks[i].hash;
  }
  if (!buildUpAgrees) {
    std::fprintf(stderr, "hashcheck: the build-up's replay disagrees with its live run%s%s\n", built.error.c_str(),
                 builtReplayed.error.c_str());
    return 1;
  }
  if (built.technologies < 2 || built.trained < 12) {
    std::fprintf(stderr, "hashcheck: the build-up no longer researches and trains what it orders\n");
    return 1;
  }

  const std::vector<uint8_t> types = ArmyBattle::typesRecording();
  const ArmyOutcome fought = ArmyBattle::playLive(types);
  for (const TickHash& tick : fought.ticks) {
    std::printf("c %d %016" PRIx64 "\n", tick.logicTime, tick.hash);
  }
  std::fprintf(stderr, "types battle: %d shots, %d kills, soldiers left %d and %d, last unit id %d\n", fought.shots,
               fought.kills, fought.soldiersLeft[0], fought.soldiersLeft[1], fought.lastUnitId);
  const ArmyOutcome typesReplayed = ArmyBattle::playReplay(types);
  bool typesAgree = fought.error.empty() && typesReplayed.error.empty() && !fought.ticks.empty() &&
                    typesReplayed.ticks.size() == fought.ticks.size();
  for (size_t i = 0; typesAgree && i < fought.ticks.size(); ++i) {
    typesAgree = typesReplayed.ticks[i].hash == fought.ticks[i].hash;
  }
  if (!typesAgree) {
    std::fprintf(stderr, "hashcheck: the types battle's replay disagrees with its live run%s%s\n",
                 fought.error.c_str(), typesReplayed.error.c_str());
    return 1;
  }
  if (fought.lastUnitId <= ArmyBattle::kTypesLastStartId) {
    std::fprintf(stderr, "hashcheck: no armoured vehicle's crew bailed out in the types battle\n");
    return 1;
  }
  if (checkAllKinds() != 0) return 1;
  if (checkBeams() != 0) return 1;
  if (checkEconomy() != 0) return 1;
  if (checkRobots() != 0) return 1;
  if (checkKinds() != 0) return 1;
  std::fprintf(stderr, "road search threads: %d, roads solved ahead %llu\n", threads,
               static_cast<unsigned long long>(roadsSolvedAhead));
  if (threads > 1 && roadsSolvedAhead == 0) {
    std::fprintf(stderr, "hashcheck: no battle solves its roads ahead on the road search threads any more\n");
    return 1;
  }
  return 0;
}
