// The memory of a heavy fight on the two-player map (map 1, Twin Rivers) on
// the packaged tables: 100 soldiers a side (70 riflemen, 20 tesla troopers,
// 10 grizzly tanks) in front of a base of 1 refinery, 4 prism towers, 5
// barracks and 20 depots around tile (30, 70) in the west and (69, 29) in the
// east. Every 20 s both armies are ordered to attack-move on the other base,
// to points at tile corners, the east's order 100 ms after the west's. The
// recording (start message, echoed orders, a frame end every think tick) is
// played as a live client plays it, with the state hash taken at every think
// tick, and then replayed, in one process with the tables loaded, as a
// client that keeps its recording and shows it again does.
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
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "PackagedBattle.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattleReplay.h"
#include "battle/logic/BattleStart.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/logic/BattleWire.h"
#include "battle/logic/HeadlessBattleHost.h"
#include "battle/logic/LogicUnit.h"
#include "battle/logic/RecordingWriter.h"
#include "battle/map/MapManager.h"
#include "battle/map/TileData.h"
#include "battle/unit/ReplayBattleServices.h"
#include "engine/base/AutoreleasePool.h"
#include "foundation/CFGMap.h"
#include "foundation/CFGUnit.h"
#include "foundation/UnitTypeIds.h"
#include "network/NetManager.h"

namespace {

constexpr int32_t kMapId = 1;
constexpr int64_t kWest = 93001;
constexpr int64_t kEast = 93002;
constexpr int kSoldiersPerSide = 100;
constexpr int32_t kBegin = BattleLogic::kDefaultStartDelay;
constexpr int32_t kMinutes = 10;
constexpr int32_t kEndTime = kBegin + kMinutes * 60000;
constexpr int32_t kOrderEveryMs = 20000;
constexpr int32_t kEastOrderLagMs = 100;
constexpr int32_t kFirstUnitId = 10001;
constexpr int32_t kAttackMoveRequest = 70110;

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

struct Site {
  int x = 0;  // first tile of the footprint
  int y = 0;
  int size = 1;
};

class Ground {
 public:
  explicit Ground(const MapManager& map)
      : map_(map), side_(map.getTilesPerSide()), taken_(static_cast<size_t>(side_) * side_, 0) {}

  // The free footprint of `size` tiles nearest (seedX, seedY), ring by ring,
  // with a free tile all round (`margin` 1) or none (0); taken with it.
  bool place(int seedX, int seedY, int size, int margin, Site& site) {
    for (int ring = 0; ring < 40; ++ring) {
      for (int i = -ring; i <= ring; ++i) {
        for (int j = -ring; j <= ring; ++j) {
          if (std::max(std::abs(i), std::abs(j)) != ring) continue;
          const int x0 = seedX + i - size / 2;
          const int y0 = seedY + j - size / 2;
          if (!freeArea(x0 - margin, y0 - margin, size + 2 * margin)) continue;
          takeArea(x0 - margin, y0 - margin, size + 2 * margin);
          site = {x0, y0, size};
          return true;
        }
      }
    }
    return false;
  }

 private:
  bool freeTile(int x, int y) const {
    const TileData* tile = map_.getTileData(x, y);
    return tile != nullptr && tile->block == 0 && tile->used == 0 && tile->noStand == 0 &&
           taken_[static_cast<size_t>(x) * side_ + y] == 0;
  }
  bool freeArea(int x0, int y0, int size) const {
    for (int x = x0; x < x0 + size; ++x) {
      for (int y = y0; y < y0 + size; ++y) {
        if (!freeTile(x, y)) return false;
      }
    }
    return true;
  }
  void takeArea(int x0, int y0, int size) {
    for (int x = x0; x < x0 + size; ++x) {
      for (int y = y0; y < y0 + size; ++y) taken_[static_cast<size_t>(x) * side_ + y] = 1;
    }
  }

  const MapManager& map_;
  int side_;
  std::vector<char> taken_;
};

BattleStartPlayer side(int64_t id, int16_t team) {
  BattleStartPlayer player;
  player.playerId = id;
  player.name = team == 1 ? "West" : "East";
  player.colorId = team;
  player.team = team;
  player.gold = 5000;
  return player;
}

// Attack-move of units `first` .. `first + count - 1` to the tile corners
// around (x, y), ten to a row.
BattleWireWriter attackMove(int32_t first, int count, int x, int y) {
  BattleWireWriter body(6);
  size_t at = 6;
  for (int i = 0; i < count; ++i) {
    body.put<float>(at, static_cast<float>(x - 5 + i % 10));
    body.put<float>(at + 4, static_cast<float>(y - 5 + i / 10));
    body.put<int32_t>(at + 8, first + i);
    at += 12;
  }
  return body;
}

struct Fight {
  std::vector<uint8_t> recording;
  int32_t westFirst = 0;
  int32_t eastFirst = 0;
  std::string error;
};

Fight fightRecording() {
  Fight fight;
  MapManager map;
  map.init(CFGMap::getConfig(kMapId)->mapDataId);
  if (map.getTilesPerSide() != 100) {
    fight.error = "the packaged map of map 1 was not found under the build's Resources/";
    return fight;
  }
  Ground ground(map);
  const struct {
    int64_t owner;
    int baseX, baseY, armyX, armyY;
  } sides[2] = {{kWest, 30, 70, 40, 60}, {kEast, 69, 29, 60, 40}};
  // The largest footprints first, nearest the base's tile.
  std::vector<int32_t> buildings = {unittype::kMineralFactory};
  for (int i = 0; i < 5; ++i) buildings.push_back(unittype::kBarrack);
  for (int i = 0; i < 4; ++i) buildings.push_back(unittype::kPrismTower);
  for (int i = 0; i < 20; ++i) buildings.push_back(unittype::kSupplyDepot);

  BattleStartMessage start;
  start.roomId = 115;
  start.battleNumber = 1;
  start.revealSwitch = 0;
  start.players.push_back(side(kWest, 1));
  start.players.push_back(side(kEast, 2));
  int32_t nextId = kFirstUnitId;
  for (const auto& s : sides) {
    (s.owner == kWest ? fight.westFirst : fight.eastFirst) = nextId;
    for (int i = 0; i < kSoldiersPerSide; ++i) {
      const int32_t type = i % 10 < 7 ? unittype::kAmericanSoldier
                           : i % 10 < 9 ? unittype::kTeslaTrooper
                                        : unittype::kGrizzlyTank;
      Site tile;
      if (!ground.place(s.armyX, s.armyY, 1, 0, tile)) {
        fight.error = "no room for an army on map 1";
        return fight;
      }
      start.units.push_back({s.owner, static_cast<int16_t>(type), static_cast<float>(tile.x) + 0.5f,
                             static_cast<float>(tile.y) + 0.5f});
      ++nextId;
    }
    for (const int32_t type : buildings) {
      const CFGUnit* row = CFGUnit::getConfig(type);
      const int size = row == nullptr ? 2 : row->width;
      Site site;
      if (!ground.place(s.baseX, s.baseY, size, 1, site)) {
        fight.error = "no room for a base on map 1";
        return fight;
      }
      // The building stands on the tile corner at its footprint's middle.
      start.units.push_back({s.owner, static_cast<int16_t>(type), static_cast<float>(site.x + size / 2),
                             static_cast<float>(site.y + size / 2)});
      ++nextId;
    }
  }
  RecordingWriter recording;
  recording.add(start.encode());
  const int32_t firstOrder = kBegin + 500;
  for (int32_t time = BattleLogic::kThinkMs; time <= kEndTime; time += BattleLogic::kThinkMs) {
    const int32_t sinceOrder = time - firstOrder;
    if (sinceOrder >= 0 && sinceOrder % kOrderEveryMs == 0) {
      recording.echo(kAttackMoveRequest, time, kWest,
                     attackMove(fight.westFirst, kSoldiersPerSide, sides[1].baseX, sides[1].baseY));
    }
    if (sinceOrder >= kEastOrderLagMs && (sinceOrder - kEastOrderLagMs) % kOrderEveryMs == 0) {
      recording.echo(kAttackMoveRequest, time, kEast,
                     attackMove(fight.eastFirst, kSoldiersPerSide, sides[0].baseX, sides[0].baseY));
    }
    recording.frameEnd(time);
  }
  fight.recording = recording.bytes();
  return fight;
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
    network->setOwnPlayerId(kWest);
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
  const Fight fight = fightRecording();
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
