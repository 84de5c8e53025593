// The robots' enemies, where their units stand, and the commands that move
// and fight: every one carries the robot's own player id, since the move,
// attack and missile executors act only on the sender's units.
#include <algorithm>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleMessage.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/LogicUnit.h"
#include "battle/map/MapManager.h"
#include "battle/map/TileData.h"
#include "battle/robot/RobotReact.h"
#include "battle/robot/RobotUnits.h"
#include "battle/unit/Unit.h"
#include "foundation/CFGRobotOrder.h"
#include "foundation/LogicMath.h"
#include "foundation/UnitTypeIds.h"

using robotunits::squared;
using robotunits::idsOf;
using robotunits::markOf;

namespace {

// Above 20 units no stand tiles are searched, and the whole group is sent to the target tile
// itself.
constexpr size_t kMostStandTiles = 20;
constexpr float kFarAway = 2147483648.0f;

// The tag is written on the units at once, not through the command queue, so it shows before the
// matching command runs. Units without a Unit body are skipped.
void tagAll(const std::vector<LogicUnit*>& units, int16_t tag) {
  for (LogicUnit* unit : units) {
    if (Unit* soldier = Unit::fromLogic(unit)) soldier->setRobotTag(tag);
  }
}

// A null tile counts as taken, so a map lookup can be passed in unchecked.
bool isFree(const TileData* tile) {
  return tile != nullptr && tile->block == 0 && tile->used == 0 && tile->noStand == 0;
}

}  // namespace

// Searches a cross, not a full ring: for each distance k from 2 outward it tries the four tiles
// straight along the axes, and the tile itself is not among them. For tile (10, 10) and n = 3 on
// open ground the result is (10, 12), (12, 10), (10, 8). The result can hold fewer than n tiles,
// so callers must fill it up.
std::vector<engine::Vec2> RobotReact::robotStandTile(const engine::Vec2& tile, int32_t n) const {
  std::vector<engine::Vec2> found;
  if (n <= 0) return found;
  const MapManager& map = battleLogic_->getMapManager();
  const int32_t x = logicmath::toInt(tile.x);
  const int32_t y = logicmath::toInt(tile.y);
  // A map with fewer free tiles than units would keep the search going for
  // ever: no ring lies farther out than the map is wide.
  const int32_t rings = std::max(2, map.getTilesPerSide());
  for (int32_t k = 2; k <= rings && static_cast<int32_t>(found.size()) < n; ++k) {
    const int32_t tries[4][2] = {{x, y + k}, {x + k, y}, {x, y - k}, {x - k, y}};
    for (const auto& at : tries) {
      if (!isFree(map.getTileData(at[0], at[1]))) continue;
      found.emplace_back(static_cast<float>(at[0]), static_cast<float>(at[1]));
      if (static_cast<int32_t>(found.size()) == n) break;
    }
  }
  return found;
}

// Returns exactly one point for each unit, which the commands pair with their id lists. With 5
// units and 3 free tiles the last two points are the tile itself; with 25 units all 25 are.
std::vector<engine::Vec2> RobotReact::pointsFor(const engine::Vec2& tile, size_t units) const {
  std::vector<engine::Vec2> points;
  if (units <= kMostStandTiles) points = robotStandTile(tile, static_cast<int32_t>(units));
  // Units left without a tile of their own go to the tile itself.
  points.resize(units, tile);
  return points;
}

// Runs a fixed 100 ms after now, without the player's reaction time, and leaves the units' tags as
// they are.
void RobotReact::attack(BattlePlayer* player, const std::vector<int32_t>& ids, int32_t targetId) {
  BattleMessage message;
  message.action = kActionAttack;
  message.battleTime = battleLogic_->getBattleTime() + 100;
  message.playerId = player->getPlayerId();
  message.unitIds = ids;
  message.targetId = targetId;
  sendRobotMsg(message);
}

void RobotReact::attack(BattlePlayer* player, const std::vector<LogicUnit*>& units, int32_t targetId, int16_t tag) {
  tagAll(units, tag);
  attack(player, idsOf(units), targetId);
}

// Unlike the overload that takes units, this one waits for the player's reaction time and sets no
// tag.
void RobotReact::attack(BattlePlayer* player, const std::vector<int32_t>& ids, const engine::Vec2& tile) {
  BattleMessage message;
  message.action = kActionMoveWithAttack;
  message.battleTime = getReactTime(player);
  message.playerId = player->getPlayerId();
  message.unitIds = ids;
  message.formation = false;
  message.points = pointsFor(tile, ids.size());
  sendRobotMsg(message);
}

// With move set the units only walk to their points; otherwise they fight on the way. Either way
// the command is stamped 100 ms ahead.
void RobotReact::attack(BattlePlayer* player, const std::vector<LogicUnit*>& units, const engine::Vec2& tile,
                        bool move, int16_t tag) {
  tagAll(units, tag);
  BattleMessage message;
  message.action = move ? kActionMove : kActionMoveWithAttack;
  message.battleTime = battleLogic_->getBattleTime() + 100;
  message.playerId = player->getPlayerId();
  message.unitIds = idsOf(units);
  message.formation = false;
  message.points = pointsFor(tile, units.size());
  sendRobotMsg(message);
}

void RobotReact::buildCancel(BattlePlayer* player, int32_t buildingId) {
  BattleMessage message;
  message.action = kActionBuildCancel;
  message.battleTime = getReactTime(player);
  message.playerId = player->getPlayerId();
  message.unitId = buildingId;
  message.unitIds = {buildingId};
  sendRobotMsg(message);
}

// Gives the one enemy a whole team goes for, kept in enemyByTeam_ by player id. A stored choice
// wins over the given one and holds until that enemy has no counted units left; then a new one is
// chosen. With neither stored nor given, the enemy with the fewest missiles and prism towers is
// taken: counts of 3, 1 and 1 choose the second player. Null means no enemy qualifies.
BattlePlayer* RobotReact::getWeakestEnemy(BattlePlayer* player, BattlePlayer* given) {
  auto& players = battleLogic_->getPlayers();
  const int32_t team = player->getTeam();
  // Runs at most twice, since erasing the team's entry makes the next lookup fail.
  for (;;) {
    const auto stored = enemyByTeam_.find(team);
    if (stored == enemyByTeam_.end()) break;
    BattlePlayer* enemy = nullptr;
    for (BattlePlayer& other : players) {
      if (other.getTeam() != team && other.getPlayerId() == stored->second) enemy = &other;
    }
    if (enemy == nullptr) return nullptr;
    if (!enemy->robotState().robot.unitNum.empty()) return enemy;
    enemyByTeam_.erase(stored);
    // The given player is dropped together with the beaten enemy, so the successor comes from the
    // tower count.
    given = nullptr;
  }
  BattlePlayer* chosen = given;
  if (chosen == nullptr) {
    int32_t fewest = 0;
    for (BattlePlayer& other : players) {
      // Players of team 0 and those without a finished building are no candidates. A given player
      // skips this test.
      if (other.getTeam() == team || other.getTeam() == 0 || other.robotState().robot.buildingNum <= 0) continue;
      const FlatMap<int32_t, int32_t>& counts = other.robotState().robot.unitNum;
      int32_t towers = 0;
      for (const int32_t type : {unittype::kMissiles, unittype::kPrismTower}) {
        const auto found = counts.find(type);
        towers += found == counts.end() ? 0 : found->second;
      }
      if (chosen == nullptr || towers < fewest) {
        chosen = &other;
        fewest = towers;
      }
    }
    if (chosen == nullptr) return nullptr;
  }
  // The team has no entry at this point, so the insertion takes effect.
  enemyByTeam_.emplace(team, chosen->getPlayerId());
  return chosen;
}

// Finds the enemy building nearest to the player's base and returns the map's kind 4 point closest
// to it. If the team has no target yet, the owner of that building becomes it. Without any enemy
// building the search starts from (0, 0), which is also the result when the map has no such point.
engine::Vec2 RobotReact::getEnemyDoorTile(BattlePlayer* player) {
  // The count is tested first because getWeakestEnemy would otherwise choose and store an enemy by
  // its towers, before the nearest building could decide.
  BattlePlayer* enemy = enemyByTeam_.count(player->getTeam()) != 0 ? getWeakestEnemy(player, nullptr) : nullptr;
  const engine::Vec2 base = getBaseTile(player);
  LogicUnit* nearest = nullptr;
  float best = 0.0f;
  for (LogicUnit* unit : battleLogic_->getUnits()) {
    const BattlePlayer* owner = unit->getPlayer();
    if (owner == nullptr || owner->getTeam() == player->getTeam() || unit->getUnitClass() != kUnitClassBuilding) {
      continue;
    }
    if (enemy != nullptr && owner != enemy) continue;
    const float distance = squared(unit->getTile(), base);
    if (nearest == nullptr || distance < best) {
      nearest = unit;
      best = distance;
    }
  }
  if (nearest == nullptr) return shortFromMap(4, engine::Vec2(0.0f, 0.0f));
  if (enemy == nullptr) getWeakestEnemy(player, nearest->getPlayer());
  return shortFromMap(4, nearest->getTile());
}

// Collects the player's living, unmarked soldiers that fit the order, in unit list order, and tags
// them before returning. Units with a mark other than 0 are passed over, so a soldier already
// given a role is not drawn into a second one.
std::vector<LogicUnit*> RobotReact::findAttacker(BattlePlayer* player, const CFGRobotOrder* order, int16_t tag) {
  const int32_t first = logicmath::toInt(order->param1);
  const int32_t second = logicmath::toInt(order->param2);
  const int32_t third = logicmath::toInt(order->param3);
  // Both kinds of column given: the type columns when (first == second) equals
  // the third, as the rule has always read; plans use one kind or the other.
  const bool byTypes = order->orderTarget == 0 ||
                       ((first != 0 || second != 0 || third != 0) && static_cast<int32_t>(first == second) == third);
  std::vector<LogicUnit*> units;
  for (LogicUnit* unit : battleLogic_->getUnits()) {
    if (unit->getPlayer() != player || unit->getHp() <= 0 || unit->getUnitClass() != kUnitClassSoldier) continue;
    if (markOf(unit) != 0) continue;
    const int32_t type = unit->getUnitType();
    const int32_t status = unit->getFightStatus();
    if (byTypes) {
      if (status != kFightNormal && status != kFightMove) continue;
      // A first column of 0 takes every type except harvesters, whatever the other two columns
      // hold.
      if (first == 0) {
        if (type == unittype::kHarvester) continue;
      } else if (type != first && type != second && type != third) {
        continue;
      }
    } else {
      if (type != order->orderTarget) continue;
      // Tested before the unit is added, so the list stops at exactly unitCount. A count of 0 or
      // less sets no limit, and the type columns have none at all.
      if (order->unitCount > 0 && static_cast<int32_t>(units.size()) >= order->unitCount) break;
    }
    units.push_back(unit);
  }
  tagAll(units, tag);
  return units;
}

// One pass fills all three results, which are reset first. The nearest enemy may stand at any
// distance, while near and weakest only hold enemies within 15 tiles. Filter 1 leaves out flying
// units, filter 2 keeps only those, and other values keep both; a unit without a body counts as
// not flying.
void RobotReact::findEnemy(const BattlePlayer* player, const engine::Vec2& tile, LogicUnit*& nearest,
                           std::vector<LogicUnit*>& near, LogicUnit*& weakest, int32_t filter) const {
  nearest = nullptr;
  weakest = nullptr;
  near.clear();
  float best = kFarAway;
  int32_t lowest = 0;
  for (LogicUnit* unit : battleLogic_->getUnits()) {
    const BattlePlayer* owner = unit->getPlayer();
    if (owner == nullptr || owner->getTeam() == player->getTeam() || unit->getHp() <= 0) continue;
    const int32_t unitClass = unit->getUnitClass();
    if (unitClass != kUnitClassSoldier && unitClass != kUnitClassBuilding) continue;
    const Unit* body = Unit::fromLogic(unit);
    if (body != nullptr && (body->isInvincible() || body->isStealth())) continue;
    const bool flies = body != nullptr && body->getMoveType() == 2;
    if ((filter == 1 && flies) || (filter == 2 && !flies)) continue;
    const float distance = squared(unit->getTile(), tile);
    if (distance < best) {
      best = distance;
      nearest = unit;
    }
    // Distances are squared, so 225 stands for 15 tiles, the edge included.
    if (distance <= 225.0f) {
      near.push_back(unit);
      // Only enemies with at most 150 hit points can be the weakest, so it may be null while near
      // is full. On a tie the earlier unit stays.
      if (unit->getHp() <= 150 && (weakest == nullptr || unit->getHp() < lowest)) {
        weakest = unit;
        lowest = unit->getHp();
      }
    }
  }
}
