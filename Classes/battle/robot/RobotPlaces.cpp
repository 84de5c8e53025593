// Where the robots build: the named points of the robot map table, their
// base, door and ore areas, and the ring search for a free building place.
#include <cmath>
#include <set>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/LogicUnit.h"
#include "battle/map/MapManager.h"
#include "battle/robot/RobotReact.h"
#include "battle/robot/RobotUnits.h"
#include "engine/base/Rect.h"
#include "foundation/CFGRobotMap.h"
#include "foundation/CFGRobotOrder.h"
#include "foundation/CFGUnit.h"
#include "foundation/LogicMath.h"
#include "foundation/TimeLog.h"
#include "foundation/UnitTypeIds.h"

using robotunits::squared;

namespace {

constexpr int32_t kDoor = 1;
constexpr int32_t kAirRoute = 5;
constexpr int32_t kDropPoint = 6;
// Rings tried in one pass of findBuildTile before it drops the margin or gives up.
constexpr int32_t kRingSteps = 50;

float distanceBetween(const engine::Vec2& a, const engine::Vec2& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

int32_t halfUp(int32_t size) { return (size + 1) / 2; }  // ceil(size × 0.5) for sizes ≥ 0

}  // namespace

// Returns the point of this kind on the current map that lies nearest to the tile. When the map
// has none, the tile comes back unchanged, so callers cannot tell the two cases apart. On equal
// distance the earlier row wins.
engine::Vec2 RobotReact::shortFromMap(int32_t kind, const engine::Vec2& tile) const {
  CFGRobotMap::load(false);
  float best = 2147483648.0f;
  engine::Vec2 found = tile;
  for (const CFGRobotMap& row : CFGRobotMap::array) {
    if (row.kind != kind || row.mapId != mapId_) continue;
    const engine::Vec2 point(static_cast<float>(row.x), static_cast<float>(row.y));
    const float distance = distanceBetween(point, tile);
    if (distance < best) {
      best = distance;
      found = point;
    }
  }
  return found;
}

// Walks the map's air route both ways round and keeps the shorter road, then adds a last leg to a
// drop point. On a ring A B C D, going from A to D gives A B C D forwards and A D backwards, so
// the second is taken. Both ends must be points of the ring: an unknown start gives an empty road,
// an unknown end one that runs on until the third lap closes. Results are map points, not tiles.
std::vector<engine::Vec2> RobotReact::airDroRoads(const engine::Vec2& from, const engine::Vec2& to) const {
  CFGRobotMap::load(false);
  const MapManager& map = battleLogic_->getMapManager();
  std::vector<engine::Vec2> ring;
  for (const CFGRobotMap& row : CFGRobotMap::array) {
    if (row.kind == kAirRoute && row.mapId == mapId_) {
      ring.push_back(map.tileToPoint(engine::Vec2(static_cast<float>(row.x), static_cast<float>(row.y))));
    }
  }
  if (ring.empty()) return {};
  const engine::Vec2 start = map.tileToPoint(from);
  const engine::Vec2 end = map.tileToPoint(to);
  // Round the ring from index 0 at most three times: the road begins at the
  // first point equal to `start` and ends after the first point equal to `end`.
  const auto walk = [&start, &end](const std::vector<engine::Vec2>& points) {
    std::vector<engine::Vec2> road;
    for (size_t i = 0; i < 3 * points.size(); ++i) {
      const engine::Vec2& point = points[i % points.size()];
      if (road.empty() && point != start) continue;
      road.push_back(point);
      if (point == end) break;
    }
    return road;
  };
  std::vector<engine::Vec2> road = walk(ring);
  const std::vector<engine::Vec2> back = walk(std::vector<engine::Vec2>(ring.rbegin(), ring.rend()));
  if (road.empty() || back.empty()) return road;
  // Two roads of equal length go to the backward one.
  if (back.size() <= road.size()) road = back;
  // shortFromMap works in tiles, so the road's last point is turned into a tile and the answer
  // back into a point.
  road.push_back(map.tileToPoint(shortFromMap(kDropPoint, map.pointToTile(road.back()))));
  return road;
}

// prepare sets this from the first refinery it meets while baseX is 0, and the tile stays when
// that refinery is lost.
engine::Vec2 RobotReact::getBaseTile(const BattlePlayer* player) const {
  const _CacheRobot& robot = player->robotState().robot;
  return {static_cast<float>(robot.baseX), static_cast<float>(robot.baseY)};
}

// On a map without a door point this is the base tile, which findBuildTile recognises by comparing
// the two.
engine::Vec2 RobotReact::getDoorTile(const BattlePlayer* player) const {
  return shortFromMap(kDoor, getBaseTile(player));
}

// Reads the unit list from its end, so the latest entry of the type wins. (0, 0) stands for no
// living unit of that type.
engine::Vec2 RobotReact::getLastTileByUnit(const BattlePlayer* player, int32_t type) const {
  const std::vector<LogicUnit*>& units = battleLogic_->getUnits();
  for (auto it = units.rbegin(); it != units.rend(); ++it) {
    const LogicUnit* unit = *it;
    if (unit->getPlayer() == player && unit->getUnitType() == type && unit->getHp() > 0) return unit->getTile();
  }
  return {0.0f, 0.0f};
}

engine::Vec2 RobotReact::getLastMineralTile(const BattlePlayer* player) const {
  return getLastTileByUnit(player, unittype::kMineralFactory);
}

// Picks the mining area nearest to the player's door, not the base, and relies on the sums and
// refinery lists prepare has just filled. An area is out when a refinery of any player, friend or
// enemy, holds it. The base tile comes back when no area is left.
engine::Vec2 RobotReact::getNewMineralTile(const BattlePlayer* player) const {
  engine::Vec2 result = getBaseTile(player);
  std::set<int32_t> taken;
  for (const BattlePlayer& other : battleLogic_->getPlayers()) {
    for (const _MfactoryItem& item : other.robotState().robot.factories) taken.insert(item.areaKey);
  }
  const engine::Vec2 door = getDoorTile(player);
  bool any = false;
  float best = 0.0f;
  for (const auto& entry : mineralAreas_) {
    const MineralArea& area = entry.second;
    // Gold and crystal are added, and the sum must exceed 1000: 600 and 400 are not enough.
    if (taken.count(entry.first) != 0 || area.gold + area.crystal <= 1000) continue;
    const engine::Vec2 point(static_cast<float>(area.x), static_cast<float>(area.y));
    const float distance = squared(point, door);
    if (!any || distance < best) {
      any = true;
      best = distance;
      result = point;
    }
  }
  return result;
}

// Looks for living gold fields, unit types 1101 to 1199, and measures from the next free mining
// area instead of the base. Null when no gold is left.
LogicUnit* RobotReact::getNearGold(const BattlePlayer* player) const {
  const engine::Vec2 place = getNewMineralTile(player);
  LogicUnit* nearest = nullptr;
  float best = 0.0f;
  for (LogicUnit* unit : battleLogic_->getUnits()) {
    const int32_t type = unit->getUnitType();
    if (unit->getUnitClass() != kUnitClassMineral || type < 1101 || type > 1199 || unit->getHp() <= 0) continue;
    const float distance = distanceBetween(unit->getTile(), place);
    if (nearest == nullptr || distance < best) {
      nearest = unit;
      best = distance;
    }
  }
  return nearest;
}

// Turns an order into the tile its building should stand near: param1 names a place, and if it
// names none, a param3 above 1000 is read as a unit type to build beside. A null order, or one
// that fits neither, means the base.
engine::Vec2 RobotReact::getBornTile(BattlePlayer* player, const CFGRobotOrder* order) {
  const engine::Vec2 base = getBaseTile(player);
  if (order == nullptr) return base;
  switch (logicmath::toInt(order->param1)) {
    case 1: return getDoorTile(player);
    case 4: return getEnemyDoorTile(player);
    case 6: return getNewMineralTile(player);
    case 5: {
      const int32_t target = order->orderTarget;
      if (isMap1001_ &&
          (target == unittype::kBarrack || target == unittype::kChariotFactory || target == unittype::kAirCommand)) {
        return base;
      }
      // Without a living refinery this is (0, 0), which build refuses as no place.
      return getLastMineralTile(player);
    }
    default: break;
  }
  if (order->param3 > 1000.0f) {
    const int32_t type = logicmath::toInt(order->param3);
    if (type != unittype::kMineralFactory) {
      const engine::Vec2 tile = getLastTileByUnit(player, type);
      // The search reports a missing unit as (0, 0), so the base replaces it here.
      return tile.x == 0.0f && tile.y == 0.0f ? base : tile;
    }
    for (const _MfactoryItem& item : player->robotState().robot.factories) {
      // The first refinery that has harvesters is taken. prepare asks for these counts only on its
      // ten-second tick.
      if (item.goldHave != 0 || item.crystalHave != 0) return {item.tileX, item.tileY};
    }
  }
  return base;
}

// Checks a place against sites already ordered, which the map may not show as used yet. Edges that
// touch count as overlap: a site at x 10 with size 3 spans 8 to 12, so a half width of 1 meets it
// at x 13 but not at x 14.
bool RobotReact::isOverlayBuilding(int32_t x, int32_t y, int32_t halfWidth, int32_t halfHeight) const {
  // Two closed ranges meet when each starts before the other ends.
  for (const RobotBuild& site : pendingSites_) {
    const int32_t sx = halfUp(site.sizeX);
    const int32_t sy = halfUp(site.sizeY);
    const bool xMeets = x - halfWidth <= site.tileX + sx && site.tileX - sx <= x + halfWidth;
    const bool yMeets = y - halfHeight <= site.tileY + sy && site.tileY - sy <= y + halfHeight;
    if (xMeets && yMeets) return true;
  }
  return false;
}

// Searches square rings outward from the tile and returns the centre of a free area, or (0, 0) if
// there is none. Most buildings get a first pass with a one-tile margin all round and, if 50 rings
// fail, a second without it. Refineries have a single pass without margin and must lie close to
// the tile.
engine::Vec2 RobotReact::findBuildTile(const BattlePlayer* player, const CFGUnit* row, const engine::Vec2& tile) const {
  const bool refinery = row->id == unittype::kMineralFactory;
  const engine::Vec2 base = getBaseTile(player);
  const engine::Vec2 door = getDoorTile(player);
  // Applies only when the caller asks for the base itself and the door lies elsewhere. Places
  // farther from the door than the base are then refused, which keeps the buildings on the door's
  // side.
  const bool limited = tile.x == base.x && tile.y == base.y && (base.x != door.x || base.y != door.y) && !refinery;
  const float limit = squared(base, door);
  const engine::Vec2 given = tile.x == 0.0f && tile.y == 0.0f ? base : tile;
  const int32_t cx = logicmath::toInt(given.x);
  const int32_t cy = logicmath::toInt(given.y);
  const int32_t w = row->width;
  const int32_t h = row->height;
  const int32_t team = player->getTeam();
  const MapManager& map = battleLogic_->getMapManager();
  int32_t m = refinery ? 0 : 1;
  // The first ring starts outside the block size, while a refinery tries the given tile itself
  // first.
  int32_t rx = refinery ? 0 : row->blockWidth + 1;
  int32_t ry = refinery ? 0 : row->blockHeight + 1;
  int32_t step = 1;
  engine::Vec2 found(0.0f, 0.0f);
  for (;; ++step) {
    bool ended = false;
    for (int32_t X = cx - rx; X <= cx + rx && !ended; ++X) {
      for (int32_t Y = cy - ry; Y <= cy + ry && !ended; ++Y) {
        if (X != cx - rx && X != cx + rx && Y != cy - ry && Y != cy + ry) continue;  // the ring's border only
        const engine::Vec2 corner(static_cast<float>(X - m), static_cast<float>(Y - m));
        if (limited && squared(corner, door) > limit) continue;
        // X and Y are the building's own low corner, and the margin widens the area on all sides.
        // With w = 3, m = 1 and X = 10 the area starts at 9 and is 5 wide, so its centre lies at
        // 11.5.
        const engine::Rect area(corner.x, corner.y, static_cast<float>(w + 2 * m), static_cast<float>(h + 2 * m));
        if (map.isAreaUsedExceptMyTeam(area, team) != 0) continue;
        if (isOverlayBuilding(X, Y, logicmath::toInt(static_cast<float>(w) * 0.5f),
                              logicmath::toInt(static_cast<float>(h) * 0.5f))) {
          continue;
        }
        const engine::Vec2 centre(corner.x + static_cast<float>(w + 2 * m) * 0.5f,
                                  corner.y + static_cast<float>(h + 2 * m) * 0.5f);
        found = centre;
        if (!refinery) {
          // For other buildings the first free area wins, in order of X and then Y.
          ended = true;
        } else if (step > 24) {
          // From the 25th ring on a free area only ends the search without a result. This test
          // must precede the distance test.
          found = {0.0f, 0.0f};
          ended = true;
        } else if (squared(centre, given) <= 130.0f) {
          ended = true;
        }
      }
    }
    if (ended) break;
    if (step < kRingSteps) {
      // Rings grow by two tiles while there is a margin and by one without.
      rx += m + 1;
      ry += m + 1;
      continue;
    }
    if (TimeLog::logOpen) TimeLog::saveLogFormat("%d机器人找位置looptime max", battleLogic_->getBattleTime());
    if (m == 0) {
      found = {0.0f, 0.0f};
      break;
    }
    m = 0;
    rx = ry = 0;
    // The loop adds one before the next round, so the second pass starts again at step 1, on the
    // tile itself.
    step = 0;
  }
  if (TimeLog::logOpen) TimeLog::saveLogFormat("%d机器人找位置looptime=%d", battleLogic_->getBattleTime(), step);
  return found;
}
