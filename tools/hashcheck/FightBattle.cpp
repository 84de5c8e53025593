#include "FightBattle.h"

#include <algorithm>
#include <cstdlib>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleStart.h"
#include "battle/logic/BattleWire.h"
#include "battle/logic/RecordingWriter.h"
#include "battle/map/MapManager.h"
#include "battle/map/TileData.h"
#include "foundation/CFGMap.h"
#include "foundation/UnitTypeIds.h"

namespace {

constexpr int32_t kBegin = BattleLogic::kDefaultStartDelay;
constexpr int32_t kFirstUnitId = 10001;
constexpr int32_t kAttackMove = 70110;  // the request an attack-move order is echoed for

struct Site {
  int x, y, size;
};

bool groundFree(const MapManager& map, const std::vector<std::vector<char>>& taken, int x, int y) {
  const TileData* tile = map.getTileData(x, y);
  return tile != nullptr && tile->block == 0 && tile->used == 0 && tile->noStand == 0 && taken[x][y] == 0;
}

// Sites of `size` x `size` tiles nearest a seed, ring by ring, with a free
// tile around each; marks them and their ring taken. A site is the tile the
// building's middle lies in (odd sizes) or on the corner of (even sizes).
std::vector<Site> sitesNear(const MapManager& map, std::vector<std::vector<char>>& taken, int seedX, int seedY,
                            const std::vector<FightPlan::Building>& buildings) {
  std::vector<Site> sites;
  for (const FightPlan::Building& building : buildings) {
    const int size = building.size;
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
// ten to a row, each `offset` into its tile.
BattleWireWriter attackMove(int32_t first, int count, int x, int y, float offset) {
  BattleWireWriter body(6);
  size_t at = 6;
  for (int i = 0; i < count; ++i) {
    body.put<float>(at, static_cast<float>(x - 5 + i % 10) + offset);
    body.put<float>(at + 4, static_cast<float>(y - 5 + i / 10) + offset);
    body.put<int32_t>(at + 8, first + i);
    at += 12;
  }
  return body;
}

}  // namespace

FightPlan FightPlan::bench() {
  FightPlan plan{{{kWest, 26, 74, 40, 60}, {kEast, 74, 26, 60, 40}}, {}, nullptr, 0.5f, 0};
  // Three refineries' worth of ground first, then 2 x 2 buildings.
  const int32_t smallTypes[] = {unittype::kSupplyDepot, unittype::kBarrackLab, unittype::kPrismTower,
                                unittype::kSupplyDepot, unittype::kMissiles};
  for (int i = 0; i < 30; ++i) {
    plan.buildings.push_back(i < 3 ? Building{unittype::kMineralFactory, 4} : Building{smallTypes[i % 5], 2});
  }
  plan.soldierType = [](int i) -> int32_t {
    return i % 5 == 4 ? unittype::kGrizzlyTank : i % 2 == 0 ? unittype::kAmericanSoldier : unittype::kTeslaTrooper;
  };
  return plan;
}

FightPlan FightPlan::heavy() {
  FightPlan plan{{{kWest, 30, 70, 40, 60}, {kEast, 69, 29, 60, 40}}, {}, nullptr, 0.0f, 100};
  plan.buildings.push_back({unittype::kMineralFactory, 4});
  for (int i = 0; i < 5; ++i) plan.buildings.push_back({unittype::kBarrack, 3});
  for (int i = 0; i < 4; ++i) plan.buildings.push_back({unittype::kPrismTower, 2});
  for (int i = 0; i < 20; ++i) plan.buildings.push_back({unittype::kSupplyDepot, 2});
  plan.soldierType = [](int i) -> int32_t {
    const int tenth = i % 10;
    return tenth == 9 ? unittype::kGrizzlyTank : tenth >= 7 ? unittype::kTeslaTrooper : unittype::kAmericanSoldier;
  };
  return plan;
}

// The heavy fight's armies and bases, the bases moved in towards the middle
// and the armies out behind them: each army crosses its own base and then
// jams in the other's.
FightPlan FightPlan::replanning() {
  FightPlan plan = heavy();
  plan.sides[0] = {kWest, 45, 55, 35, 65};
  plan.sides[1] = {kEast, 54, 44, 65, 35};
  return plan;
}

// The bases and armies stand where the plan's sides say (the west's in the
// south-west of the map, the east's in the north-east), each side's soldiers
// listed first, then its buildings.
FightRecording fightRecording(const FightPlan& plan, int32_t endTime) {
  FightRecording fight;
  const CFGMap* row = CFGMap::getConfig(FightPlan::kMapId);
  if (row == nullptr) {
    fight.error = "the map table has no map 1";
    return fight;
  }
  MapManager map;
  map.init(row->mapDataId);
  const int tiles = map.getTilesPerSide();
  if (tiles != 100) {
    fight.error = "the packaged map of map 1 was not found under the build's Resources/";
    return fight;
  }
  std::vector<std::vector<char>> taken(static_cast<size_t>(tiles), std::vector<char>(static_cast<size_t>(tiles), 0));
  const int buildingsPerSide = static_cast<int>(plan.buildings.size());

  BattleStartMessage start;
  start.roomId = 49;
  start.battleNumber = 1;
  start.revealSwitch = 0;
  start.players.push_back(side(FightPlan::kWest, 1));
  start.players.push_back(side(FightPlan::kEast, 2));
  for (const FightPlan::Side& s : plan.sides) {
    const std::vector<Site> buildings = sitesNear(map, taken, s.baseX, s.baseY, plan.buildings);
    const std::vector<Site> soldiers = tilesNear(map, taken, s.armyX, s.armyY, FightPlan::kSoldiersPerSide);
    if (static_cast<int>(buildings.size()) < buildingsPerSide ||
        static_cast<int>(soldiers.size()) < FightPlan::kSoldiersPerSide) {
      fight.error = "no room for a base and its army on map 1";
      return fight;
    }
    for (int i = 0; i < FightPlan::kSoldiersPerSide; ++i) {
      const Site& tile = soldiers[static_cast<size_t>(i)];
      start.units.push_back({s.owner, static_cast<int16_t>(plan.soldierType(i)), static_cast<float>(tile.x) + 0.5f,
                             static_cast<float>(tile.y) + 0.5f});
    }
    for (int i = 0; i < buildingsPerSide; ++i) {
      const Site& site = buildings[static_cast<size_t>(i)];
      const float middle = site.size % 2 == 1 ? 0.5f : 0.0f;
      start.units.push_back({s.owner, static_cast<int16_t>(plan.buildings[static_cast<size_t>(i)].type),
                             static_cast<float>(site.x) + middle, static_cast<float>(site.y) + middle});
    }
  }
  // Unit ids follow the list order.
  const int32_t westFirst = kFirstUnitId;
  const int32_t eastFirst = kFirstUnitId + FightPlan::kSoldiersPerSide + buildingsPerSide;

  RecordingWriter writer;
  writer.add(start.encode());
  int32_t nextWest = kBegin + FightPlan::kFirstOrderMs;
  int32_t nextEast = kBegin + FightPlan::kFirstOrderMs + plan.eastOrderLagMs;
  const FightPlan::Side& west = plan.sides[0];
  const FightPlan::Side& east = plan.sides[1];
  for (int32_t time = BattleLogic::kThinkMs; time <= endTime; time += BattleLogic::kThinkMs) {
    const bool westOrders = nextWest < time, eastOrders = nextEast < time;
    if (westOrders) {
      writer.echo(kAttackMove, time, FightPlan::kWest,
                  attackMove(westFirst, FightPlan::kSoldiersPerSide, east.baseX, east.baseY, plan.targetOffset));
      nextWest += FightPlan::kOrderEveryMs;
    }
    if (eastOrders) {
      writer.echo(kAttackMove, time, FightPlan::kEast,
                  attackMove(eastFirst, FightPlan::kSoldiersPerSide, west.baseX, west.baseY, plan.targetOffset));
      nextEast += FightPlan::kOrderEveryMs;
    }
    if (westOrders || eastOrders) fight.orderTimes.push_back(time);
    writer.frameEnd(time);
  }
  fight.recording = writer.bytes();
  return fight;
}

