// A whole fight on the two-player map (map 1, Twin Rivers) on the packaged
// tables: 100 soldiers a side (riflemen, tesla troopers and grizzly tanks) in
// front of 30 buildings a side, every soldier ordered to attack-move on the
// other base every 20 s. The battle is a recording as the hash check's
// scripted battles make one (start message, echoed orders, a frame end every
// think tick), played as a live client plays it, with the state hash taken at
// every think tick.
//
// Counters, over one play of ten battle minutes from the start delay's end,
// each logic frame timed in the thread's processor time:
// - "rtf_m1" .. "rtf_m10": battle time over wall time of each minute (the
//   real-time factor; minute 1 is the figure that matters, both armies whole
//   and fighting), "rtf_all" of the whole ten minutes;
// - "worst_tick_ms": the slowest logic frame that ran a think tick, "p99_tick_ms"
//   the 99th percentile of those frames;
// - "peak_mb": the process's peak resident memory after the play;
// - "buildings_lost", "soldiers_left": how far the fight went;
// - "hash_high", "hash_low": the two halves of every think tick's state hash
//   folded in order, the same for every build that plays the same battle.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattleReplay.h"
#include "battle/logic/BattleStart.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/logic/BattleWire.h"
#include "battle/logic/HeadlessBattleHost.h"
#include "battle/logic/LogicUnit.h"
#include "battle/map/MapManager.h"
#include "battle/map/TileData.h"
#include "battle/unit/ReplayBattleServices.h"
#include "engine/base/AutoreleasePool.h"
#include "foundation/CFGMap.h"
#include "foundation/UnitTypeIds.h"
#include "network/NetManager.h"
#include "battle/logic/RecordingWriter.h"
#include "PackagedBattle.h"

namespace {

using benchbattle::countLiving;
using benchbattle::threadSeconds;

constexpr int32_t kMapId = 1;
constexpr int64_t kWest = 91001;
constexpr int64_t kEast = 91002;
constexpr int kSoldiersPerSide = 100;
constexpr int kBuildingsPerSide = 30;
constexpr int32_t kBegin = BattleLogic::kDefaultStartDelay;
constexpr int32_t kMinuteMs = 60000;
constexpr int kMinutes = 10;
constexpr int32_t kEndTime = kBegin + kMinutes * kMinuteMs;
constexpr int32_t kOrderEveryMs = 20000;
constexpr int32_t kFirstUnitId = 10001;

struct Site {
  int x, y, size;
};

bool groundFree(const MapManager& map, const std::vector<std::vector<char>>& taken, int x, int y) {
  const TileData* tile = map.getTileData(x, y);
  return tile != nullptr && tile->block == 0 && tile->used == 0 && tile->noStand == 0 && taken[x][y] == 0;
}

// Sites of `size` x `size` tiles (an even size: the building stands on the
// tile corner at its middle) nearest a seed, ring by ring, with a free tile
// around each; marks them and their ring taken.
std::vector<Site> sitesNear(const MapManager& map, std::vector<std::vector<char>>& taken, int seedX, int seedY,
                            const std::vector<int>& sizes) {
  std::vector<Site> sites;
  for (const int size : sizes) {
    bool placed = false;
    for (int ring = 0; ring < 40 && !placed; ++ring) {
      for (int i = -ring; i <= ring && !placed; ++i) {
        for (int j = -ring; j <= ring && !placed; ++j) {
          if (std::max(std::abs(i), std::abs(j)) != ring) continue;
          const int x0 = seedX + i - size / 2, y0 = seedY + j - size / 2;
          bool free = true;
          for (int tx = x0 - 1; tx <= x0 + size && free; ++tx) {
            for (int ty = y0 - 1; ty <= y0 + size && free; ++ty) free = groundFree(map, taken, tx, ty);
          }
          if (!free) continue;
          for (int tx = x0 - 1; tx <= x0 + size; ++tx) {
            for (int ty = y0 - 1; ty <= y0 + size; ++ty) taken[tx][ty] = 1;
          }
          sites.push_back({seedX + i, seedY + j, size});
          placed = true;
        }
      }
    }
  }
  return sites;
}

// Free tiles nearest a seed, ring by ring.
std::vector<Site> tilesNear(const MapManager& map, std::vector<std::vector<char>>& taken, int seedX, int seedY,
                            int count) {
  std::vector<Site> tiles;
  for (int ring = 0; ring < 40 && static_cast<int>(tiles.size()) < count; ++ring) {
    for (int i = -ring; i <= ring && static_cast<int>(tiles.size()) < count; ++i) {
      for (int j = -ring; j <= ring && static_cast<int>(tiles.size()) < count; ++j) {
        if (std::max(std::abs(i), std::abs(j)) != ring || !groundFree(map, taken, seedX + i, seedY + j)) continue;
        taken[seedX + i][seedY + j] = 1;
        tiles.push_back({seedX + i, seedY + j, 1});
      }
    }
  }
  return tiles;
}

BattleStartPlayer side(int64_t id, int16_t team) {
  BattleStartPlayer player;
  player.playerId = id;
  player.name = team == 1 ? "West" : "East";
  player.colorId = team;
  player.team = team;
  player.gold = 5000;
  return player;
}

// Attack-move of units `first` .. `first + count - 1` to points around (x, y),
// ten to a row.
BattleWireWriter attackMove(int32_t first, int count, int x, int y) {
  BattleWireWriter body(6);
  size_t at = 6;
  for (int i = 0; i < count; ++i) {
    body.put<float>(at, static_cast<float>(x - 5 + i % 10) + 0.5f);
    body.put<float>(at + 4, static_cast<float>(y - 5 + i / 10) + 0.5f);
    body.put<int32_t>(at + 8, first + i);
    at += 12;
  }
  return body;
}

struct Fight {
  std::vector<uint8_t> recording;
  std::string error;
};

// The bases lie in the south-west and the north-east of the map; each army
// stands between its base and the middle.
Fight fightRecording() {
  Fight fight;
  MapManager map;
  map.init(CFGMap::getConfig(kMapId)->mapDataId);
  const int tiles = map.getTilesPerSide();
  if (tiles != 100) {
    fight.error = "the packaged map of map 1 was not found under the build's Resources/";
    return fight;
  }
  std::vector<std::vector<char>> taken(static_cast<size_t>(tiles), std::vector<char>(static_cast<size_t>(tiles), 0));
  // Six refineries' worth of ground first, then 2 x 2 buildings.
  const int32_t buildingTypes[] = {unittype::kSupplyDepot, unittype::kBarrackLab, unittype::kPrismTower,
                                   unittype::kSupplyDepot, unittype::kMissiles};
  std::vector<int> sizes;
  for (int i = 0; i < kBuildingsPerSide; ++i) sizes.push_back(i < 3 ? 4 : 2);
  const struct {
    int64_t owner;
    int baseX, baseY, armyX, armyY;
  } sides[2] = {{kWest, 26, 74, 40, 60}, {kEast, 74, 26, 60, 40}};

  BattleStartMessage start;
  start.roomId = 49;
  start.battleNumber = 1;
  start.revealSwitch = 0;
  start.players.push_back(side(kWest, 1));
  start.players.push_back(side(kEast, 2));
  for (const auto& s : sides) {
    const std::vector<Site> buildings = sitesNear(map, taken, s.baseX, s.baseY, sizes);
    const std::vector<Site> soldiers = tilesNear(map, taken, s.armyX, s.armyY, kSoldiersPerSide);
    if (static_cast<int>(buildings.size()) < kBuildingsPerSide ||
        static_cast<int>(soldiers.size()) < kSoldiersPerSide) {
      fight.error = "no room for a base and its army on map 1";
      return fight;
    }
    for (int i = 0; i < kSoldiersPerSide; ++i) {
      const int32_t type = i % 5 == 4 ? unittype::kGrizzlyTank
                           : i % 2 == 0 ? unittype::kAmericanSoldier
                                        : unittype::kTeslaTrooper;
      const Site& tile = soldiers[static_cast<size_t>(i)];
      start.units.push_back({s.owner, static_cast<int16_t>(type), static_cast<float>(tile.x) + 0.5f,
                             static_cast<float>(tile.y) + 0.5f});
    }
    for (int i = 0; i < kBuildingsPerSide; ++i) {
      const Site& site = buildings[static_cast<size_t>(i)];
      const int32_t type = site.size == 4 ? unittype::kMineralFactory : buildingTypes[i % 5];
      start.units.push_back(
          {s.owner, static_cast<int16_t>(type), static_cast<float>(site.x), static_cast<float>(site.y)});
    }
  }
  // Unit ids follow the list order: each side's soldiers, then its buildings.
  const int32_t westFirst = kFirstUnitId;
  const int32_t eastFirst = kFirstUnitId + kSoldiersPerSide + kBuildingsPerSide;

  RecordingWriter writer;
  writer.add(start.encode());
  int32_t nextOrder = kBegin + 500;
  for (int32_t time = BattleLogic::kThinkMs; time <= kEndTime; time += BattleLogic::kThinkMs) {
    if (nextOrder < time) {
      writer.echo(70110, time, kWest, attackMove(westFirst, kSoldiersPerSide, sides[1].baseX, sides[1].baseY));
      writer.echo(70110, time, kEast, attackMove(eastFirst, kSoldiersPerSide, sides[0].baseX, sides[0].baseY));
      nextOrder += kOrderEveryMs;
    }
    writer.frameEnd(time);
  }
  fight.recording = writer.bytes();
  return fight;
}

struct FightFigures {
  double minuteSeconds[kMinutes] = {};
  std::vector<double> thinkFrames;  // seconds
  int buildingsAtStart = 0;
  int soldiersAtStart = 0;
  int buildingsLost = 0;
  int soldiersLeft = 0;
  uint64_t hashes = 0;  // every think tick's state hash folded in, in order
  std::string error;
};

FightFigures playFight(const std::vector<uint8_t>& recording) {
  FightFigures figures;
  std::vector<std::vector<uint8_t>> messages;
  if (!BattleReplay::split(recording, messages, figures.error)) return figures;
  ReplayBattleServices services;
  {
    auto logic = std::make_unique<BattleLogic>();
    logic->setServices(&services);
    HeadlessBattleHost host(*logic, kMapId);
    NetManager socket("Fight");  // never started: the recording stands in for the server
    auto network = std::make_unique<BattleNetwork>(logic.get(), socket, &host);
    network->setOwnPlayerId(kWest);
    host.initMap();
    host.initTriangles();
    if (!host.isMapReady()) {
      figures.error = host.getMapError();
      return figures;
    }
    bool thought = false;
    logic->setThinkTickListener([&](const BattleLogic& battle) {
      figures.hashes = figures.hashes * 0x100000001b3ULL ^ BattleStateHash::compute(battle);
      thought = true;
    });
    bool counted = false;
    for (std::vector<uint8_t>& message : messages) {
      network->deliver(message.data(), static_cast<unsigned>(message.size()));
      while (logic->getBattleTime() + BattleLogic::kFrameMs <= logic->getServerTime()) {
        const int32_t time = logic->getBattleTime();
        thought = false;
        const double before = threadSeconds();
        if (!logic->runOneFrame()) break;
        const double seconds = threadSeconds() - before;
        if (time >= kBegin && time < kEndTime) {
          figures.minuteSeconds[(time - kBegin) / kMinuteMs] += seconds;
          if (thought) figures.thinkFrames.push_back(seconds);
        }
        if (!counted && time >= kBegin) {
          figures.buildingsAtStart = countLiving(*logic, true);
          figures.soldiersAtStart = countLiving(*logic, false);
          counted = true;
        }
        if (logic->getBattleTime() % BattleLogic::kThinkMs == 0) engine::AutoreleasePool::getInstance().drain();
      }
    }
    figures.buildingsLost = figures.buildingsAtStart - countLiving(*logic, true);
    figures.soldiersLeft = countLiving(*logic, false);
    network.reset();
    logic.reset();
  }
  engine::AutoreleasePool::getInstance().drain();
  return figures;
}

void BM_FightTwinRivers(benchmark::State& state) {
  const benchbattle::PackagedTables tables(kMapId);
  if (!tables.loaded()) {
    state.SkipWithError("the packaged tables were not found under the build's Resources/");
    return;
  }
  const Fight fight = fightRecording();
  if (!fight.error.empty()) {
    state.SkipWithError(fight.error.c_str());
    return;
  }
  FightFigures figures;
  for (auto _ : state) {
    figures = playFight(fight.recording);
    if (!figures.error.empty()) {
      state.SkipWithError(figures.error.c_str());
      return;
    }
  }
  const double total = benchbattle::countPlay(state, figures.minuteSeconds, kMinutes, figures.thinkFrames);
  state.counters["rtf_all"] = total > 0.0 ? 60.0 * kMinutes / total : 0.0;
  state.counters["buildings"] = figures.buildingsAtStart;
  state.counters["soldiers"] = figures.soldiersAtStart;
  state.counters["buildings_lost"] = figures.buildingsLost;
  state.counters["soldiers_left"] = figures.soldiersLeft;
  state.counters["hash_high"] = static_cast<double>(figures.hashes >> 32);
  state.counters["hash_low"] = static_cast<double>(figures.hashes & 0xffffffffu);
}
BENCHMARK(BM_FightTwinRivers)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
