// The robots' offensive: attack orders that choose an enemy and a target,
// gather a force (at a muster site near the target or straight at it), the
// move order, the transport plane's air drop, and the attack guard that sets mustered soldiers on whatever
// is near them.
#include <map>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleMessage.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/LogicUnit.h"
#include "battle/map/MapManager.h"
#include "battle/robot/BattleRobot.h"
#include "battle/robot/RobotUnits.h"
#include "battle/unit/Soldier.h"
#include "battle/unit/TransportPlane.h"
#include "battle/unit/Unit.h"
#include "foundation/CFGUnit.h"
#include "foundation/CFGRobotCombination.h"
#include "foundation/CFGRobotOrder.h"
#include "foundation/CFGUnitRel.h"
#include "foundation/LogicMath.h"
#include "foundation/TimeLog.h"
#include "foundation/UnitTypeIds.h"

using robotunits::squared;
using robotunits::markOf;

namespace {

// These three values are the first argument of shortFromMap and select which kind of map site it
// looks up for a tile.
constexpr int32_t kMusterSite = 3;
constexpr int32_t kAirRoute = 5;
constexpr int32_t kDropPoint = 6;

// Air-drop stages, kept on the plane.
enum AirDropStage : int16_t {
  kBoard = 0,     // order the soldiers aboard
  kFilling = 1,   // wait until all of them are in
  kFlyOut = 2,    // the ring road to the drop point near the enemy
  kOverDrop = 3,  // arrived: unload
  kUnloading = 4, // empty again: the road home
  kFlyHome = 5,   // arrived home: ready for the next drop
};

// The plane flies `road` (map points) directly, the same on every client:
// its waypoint queue, a pending move, and where it comes back to.
void fly(LogicUnit* plane, const std::vector<engine::Vec2>& road, const engine::Vec2& comeBack) {
  // The old queue has to go first, otherwise the new road would be appended behind waypoints of an
  // earlier flight. The air drop later reads an empty queue as arrival, so nothing else may be
  // left in it.
  plane->clearWaypoints();
  for (const engine::Vec2& point : road) plane->addWaypoint(point);
  plane->setFightStatus(kFightMove);
  plane->setMovePending(true);
  plane->setSlowCounter(0);
  plane->setComeBackPoint(comeBack);
}

}  // namespace

// Works in stages: settle the force size, sort the player's soldiers into ready and free, choose
// one target, then send the groups. Returns 0 when no attack was sent, 1 after storing a task
// status under the order's taskKey, and 2 when units were sent, or a finished order has no units
// left, without such a status.
int32_t BattleRobot::execAction_Attack(BattlePlayer* player, CFGRobotOrder* order) {
  RobotPlayerState& state = player->robotState();
  _CacheRobot& robot = state.robot;
  int32_t threshold = order->unitCount;
  // With unitCount -1 the size comes from the units the robot owns of the types in param1 to
  // param3: three of one and two of another give 5. Until the order is listed as finished, one
  // missing type blocks it; afterwards missing types are tolerated, and a total of 0 returns 2.
  if (order->unitCount == -1) {
    const bool done = state.finishedOrders.count(order->orderId) != 0;
    threshold = 0;
    for (const float column : {order->param1, order->param2, order->param3}) {
      if (column <= 0.0f) continue;
      const int32_t n = getRotbotUnitNum(player, logicmath::toInt(column));
      if (!done && n < 1) return 0;
      threshold += n;
    }
    if (threshold < 1) return done ? 2 : 0;
  }
  if (robot.armyNum == 0 && order->orderTarget == 0) return 0;
  // An active combination overrides the size worked out above with its row's armySize. If no row
  // has that id, the earlier size stays.
  if (robot.combinationId >= 1) {
    CFGRobotCombination::load(false);
    for (const CFGRobotCombination& row : CFGRobotCombination::array) {
      if (row.id != robot.combinationId) continue;
      threshold = row.armySize;
      break;
    }
  }
  if (order->repeatFlag != 0) {
    const bool producer = getRotbotUnitNum(player, unittype::kAirCommand) > 0 ||
                          getRotbotUnitNum(player, unittype::kChariotFactory) > 0 ||
                          getRotbotUnitNum(player, unittype::kBarrack) > 0;
    // A robot without air command, chariot factory and barrack stops waiting for a larger army
    // when orderCount is 0. The zero also reaches the group checks further down, where any
    // non-empty group is then big enough.
    if (!producer && order->orderCount == 0) threshold = 0;
    if (robot.armyNum < threshold) return 0;
  }
  // Modes from 20 up send units to a place instead of an enemy: 20 to the own door, 22 to the
  // enemy's door, the others to a mineral tile. They return before any target is chosen and leave
  // targetPlayerId and the muster point untouched.
  if (order->attackMode >= 20) {
    const std::vector<LogicUnit*> units = findAttacker(player, order, 4);
    if (units.empty()) return 0;
    engine::Vec2 destination;
    if (order->attackMode == 20) {
      destination = getDoorTile(player);
    } else if (order->attackMode == 22) {
      // Factories under construction count too, so one standing and one in the making already make
      // two and select the last mineral tile rather than a new one.
      destination = getEnemyDoorTile(player);
    } else if (getRotbotUnitNum(player, unittype::kMineralFactory) +
                   getRotbotBuildMakingNum(player, unittype::kMineralFactory) <
               2) {
      destination = getNewMineralTile(player);
    } else {
      destination = getLastMineralTile(player);
    }
    attack(player, units, destination, true, 4);
    return 2;
  }

  BattleLogic& logic = *battleLogic_;
  const MapManager& map = logic.getMapManager();
  // Copied once, so the checks below use the number from before this call sends anything.
  const int32_t engaged = robot.engagedNum;
  // Ready units may strike now, free ones have mark 0 and no task yet. Units with other marks land
  // in neither list and are left alone, except in mode 3, which takes soldiers as ready whatever
  // their mark.
  std::vector<LogicUnit*> ready;
  std::vector<LogicUnit*> free;
  for (LogicUnit* unit : logic.getUnits()) {
    if (unit->getPlayer() != player || unit->getHp() <= 0 || unit->getUnitClass() != kUnitClassSoldier) continue;
    const int32_t type = unit->getUnitType();
    if (type == unittype::kHarvester || type == unittype::kTransportPlane) continue;
    if (order->orderTarget > 0 && type != order->orderTarget) continue;
    if (order->attackMode == 3) {
      ready.push_back(unit);
      continue;
    }
    const int16_t mark = markOf(unit);
    if (mark == 0) {
      free.push_back(unit);
    } else if (mark == 3) {
      ready.push_back(unit);
    } else if (mark == 2) {
      // Mark 2 counts as ready only close to the come-back point, which is stored in map points
      // and must be converted to a tile first. The limit 64 is 8 tiles squared: an offset of (5,
      // 6) gives 61 and passes, (6, 6) gives 72 and does not. Without a body the unit is compared
      // with its own tile and passes.
      const Unit* body = Unit::fromLogic(unit);
      const engine::Vec2 home = body == nullptr ? unit->getTile() : map.pointToTile(body->getComeBackPoint());
      if (squared(unit->getTile(), home) <= 64.0f) ready.push_back(unit);
    }
  }
  BattlePlayer* enemy = getWeakestEnemy(player, nullptr);
  const engine::Vec2 enemyBase = enemy == nullptr ? engine::Vec2(0.0f, 0.0f) : getBaseTile(enemy);
  if (ready.empty() && free.empty()) return 0;
  // One unit stands for the whole force: target distances are measured from the first ready
  // soldier, or the first free one if none is ready. The return above guarantees that one of the
  // lists has an element.
  const engine::Vec2 reference = !ready.empty() ? ready.front()->getTile() : free.front()->getTile();

  LogicUnit* nearestBuilding = nullptr;
  LogicUnit* nearestSoldier = nullptr;
  LogicUnit* preferred = nullptr;
  LogicUnit* harvesterTarget = nullptr;
  float buildingBest = 0.0f;
  float soldierBest = 0.0f;
  float harvesterBest = 0.0f;
  const int32_t preferredType = logicmath::toInt(order->param1);
  for (LogicUnit* unit : logic.getUnits()) {
    const BattlePlayer* owner = unit->getPlayer();
    if (owner == nullptr || owner->getTeam() == player->getTeam() || unit->getHp() <= 0) continue;
    // Once a weakest enemy is known, units of other hostile players are ignored. Without one,
    // units of any other team qualify.
    if (enemy != nullptr && owner != enemy) continue;
    const float distance = squared(unit->getTile(), reference);
    if (unit->getUnitClass() == kUnitClassBuilding) {
      if (nearestBuilding == nullptr || distance < buildingBest) {
        nearestBuilding = unit;
        buildingBest = distance;
        if (preferredType >= 1 && unit->getUnitType() == preferredType) preferred = unit;
      }
    } else if (unit->getUnitClass() == kUnitClassSoldier) {
      if (nearestSoldier == nullptr || distance < soldierBest) {
        nearestSoldier = unit;
        soldierBest = distance;
        if (preferredType >= 1 && unit->getUnitType() == preferredType) preferred = unit;
      }
      // Harvesters compete as ordinary soldiers above and are also ranked by closeness to the
      // enemy base, not to the own force. Mode 4 uses that second ranking.
      if (unit->getUnitType() == unittype::kHarvester) {
        const float fromBase = squared(unit->getTile(), enemyBase);
        if (harvesterTarget == nullptr || fromBase < harvesterBest) {
          harvesterTarget = unit;
          harvesterBest = fromBase;
        }
      }
    }
  }
  if (nearestBuilding == nullptr && nearestSoldier == nullptr) return 0;
  LogicUnit* target = preferred;
  // Without a preferred unit the nearer of building and soldier wins. Squared distances of 100 for
  // the building and 81 for the soldier pick the soldier; a tie stays with the building.
  if (target == nullptr) {
    target = nearestBuilding;
    if (nearestBuilding == nullptr || (nearestSoldier != nullptr && soldierBest < buildingBest)) target = nearestSoldier;
  }
  const engine::Vec2 targetTile = target->getTile();
  robot.targetPlayerId = target->getPlayer()->getPlayerId();
  const engine::Vec2 muster = shortFromMap(kMusterSite, targetTile);
  if (TimeLog::logOpen) {
    TimeLog::saveLogFormat("%d , musterSite %f %f enemy %d %d %f %f", logic.getBattleTime(), muster.x, muster.y,
                           target->getUnitId(), target->getUnitType(), targetTile.x, targetTile.y);
  }
  // Target player and muster point are stored before the size checks, so they change even when the
  // call then returns 0.
  robot.musterX = muster.x;
  robot.musterY = muster.y;
  const int32_t size = threshold;
  // The empty test is needed because size can be 0, and an empty group would otherwise pass.
  const auto enough = [size](const std::vector<LogicUnit*>& list) {
    return !list.empty() && static_cast<int32_t>(list.size()) >= size;
  };

  // Harvester raid: only free units go, and ready ones are not used even if the free group is too
  // small.
  if (order->attackMode == 4) {
    if (!enough(free) || harvesterTarget == nullptr) return 0;
    // Straight attack, used when the muster point is (0, 0), meaning no site, or when repeatFlag
    // is not 1. Ready units join without a size check as long as at most 2 are engaged. With size
    // 5, 3 free, 2 ready and 1 engaged, the two ready units go and the free ones wait.
    attack(player, free, harvesterTarget->getTile(), true, 1);
  } else if ((muster.x == 0.0f && muster.y == 0.0f) || order->repeatFlag != 1) {
    bool sendReady = true;
    if (!enough(free)) {
      if (engaged > 2 || ready.empty()) return 0;
    } else {
      attack(player, free, targetTile, false, 1);
      sendReady = !(engaged > 2 || ready.empty());
    }
    if (sendReady) attack(player, ready, targetTile, false, 1);
  } else {
    // Two waves: free units head for the muster point while ready ones strike. Soldiers with mark
    // 2 that stand near their come-back point are counted as ready on a later call.
    bool sentFree = false;
    bool attackReady = true;
    if (!enough(free)) {
      if (ready.empty()) return 0;
    } else {
      attack(player, free, muster, false, 2);
      sentFree = true;
      attackReady = !ready.empty();
    }
    if (attackReady) {
      // An undersized ready group is held back only while more than 2 are engaged. With size 6 and
      // 4 ready, 3 engaged holds them and 2 engaged lets them go. If the free units were already
      // sent, the call still counts as a success and stores its status.
      if (static_cast<int32_t>(ready.size()) < size && engaged > 2) {
        if (!sentFree) return 0;
      } else {
        if (preferred != nullptr) {
          attack(player, ready, preferred->getUnitId(), 1);
        } else {
          attack(player, ready, targetTile, false, 1);
        }
        // A strike by an order with unitCount -1 while nobody was engaged ends here with 2, so no
        // task status is written.
        if (order->unitCount == -1 && engaged == 0) return 2;
      }
    }
  }
  state.taskStatus[order->taskKey] = taskOf(*order, 3, getReactTime(player) + 5000);
  return 1;
}

// Sends the first unit of type orderTarget in normal fight status to the first unit of type param1
// on the player's team. That partner may belong to an ally. Returns 0 if either is not found,
// otherwise stores a task status and returns 1.
int32_t BattleRobot::execAction_Move(BattlePlayer* player, CFGRobotOrder* order) {
  if (getRotbotUnitNum(player, order->orderTarget) < 1) return 0;
  const int32_t partnerType = logicmath::toInt(order->param1);
  LogicUnit* mover = nullptr;
  LogicUnit* partner = nullptr;
  for (LogicUnit* unit : battleLogic_->getUnits()) {
    if (mover == nullptr && unit->getPlayer() == player && unit->getUnitType() == order->orderTarget &&
        unit->getFightStatus() == kFightNormal) {
      mover = unit;
    }
    const BattlePlayer* owner = unit->getPlayer();
    if (partner == nullptr && owner != nullptr && owner->getTeam() == player->getTeam() &&
        unit->getUnitType() == partnerType) {
      partner = unit;
    }
  }
  if (mover == nullptr || partner == nullptr) return 0;
  attack(player, std::vector<LogicUnit*>{mover}, partner->getTile(), true, 1);
  player->robotState().taskStatus[order->taskKey] = taskOf(*order, 3, getReactTime(player) + 10000);
  return 1;
}

// Serves the first living transport plane in the unit list and handles one stage per call. Because
// the stage is on the plane, the drop continues across calls. The result is 0 through the whole
// trip except when the flight home begins, which returns 2.
int32_t BattleRobot::execAction_AirDrop(BattlePlayer* player, CFGRobotOrder* order) {
  if (getRotbotUnitNum(player, unittype::kTransportPlane) < 1) return 0;
  TransportPlane* plane = nullptr;
  for (LogicUnit* unit : battleLogic_->getUnits()) {
    if (unit->getPlayer() == player && unit->getUnitType() == unittype::kTransportPlane && unit->getHp() > 0) {
      plane = dynamic_cast<TransportPlane*>(Unit::fromLogic(unit));
      break;
    }
  }
  if (plane == nullptr) return 0;
  const MapManager& map = battleLogic_->getMapManager();
  const engine::Vec2 planeTile = plane->getTile();
  switch (plane->getAirDropStage()) {
    case kBoard: {
      // Boarding waits until enough soldiers exist, and the loop below stops at orderCount. The
      // stage moves on right after the message, so the load order goes out once per drop.
      if (getRotbotUnitNum(player, order->orderTarget) < order->orderCount) return 0;
      BattleMessage load;
      load.action = kActionLoad;
      load.battleTime = getReactTime(player);
      load.targetId = plane->getUnitId();  // the player id stays 0: the load executor takes any sender
      for (LogicUnit* unit : battleLogic_->getUnits()) {
        if (static_cast<int32_t>(load.unitIds.size()) >= order->orderCount) break;
        if (unit->getPlayer() == player && unit->getUnitType() == order->orderTarget && unit->getHp() > 0) {
          load.unitIds.push_back(unit->getUnitId());
        }
      }
      sendRobotMsg(load);
      plane->setAirDropStage(kFilling);
      return 0;
    }
    case kFilling: {
      const CFGUnit* row = CFGUnit::getConfig(order->orderTarget);
      // The load is measured in population, not heads: 5 soldiers of population 2 must show as 10.
      const int32_t full = order->orderCount * (row == nullptr ? 0 : row->population);
      if (plane->getLoadedNum() != full) return 0;
      plane->setAirDropStage(kFlyOut);
      return 0;
    }
    case kFlyOut: {
      const BattlePlayer* enemy = getWeakestEnemy(player, nullptr);
      // With no enemy to fly to, the stage stays and the next call tries again with the soldiers
      // still aboard.
      if (enemy == nullptr) return 0;
      const engine::Vec2 enemyBase = getBaseTile(enemy);
      const engine::Vec2 start = shortFromMap(kAirRoute, planeTile);
      const engine::Vec2 drop = shortFromMap(kDropPoint, enemyBase);
      const engine::Vec2 end = shortFromMap(kAirRoute, drop);
      // A map without a ring answers the tiles themselves: no route to fly.
      if (end == enemyBase || start == planeTile) return 0;
      // The road runs between ring points, and the plane's come-back point becomes the end of that
      // road rather than its base, so it has a place to stay while unloading.
      fly(plane, airDroRoads(start, end), map.tileToPoint(end));
      plane->setAirDropStage(kOverDrop);
      return 0;
    }
    case kOverDrop: {
      // An empty waypoint queue is the sign of arrival.
      if (!plane->getWaypoints().empty()) return 0;
      BattleMessage unload;
      unload.action = kActionUnload;
      unload.battleTime = getReactTime(player);
      unload.unitIds = {plane->getUnitId()};
      unload.targetId = 0;  // everyone aboard; the player id stays 0 as for the load
      sendRobotMsg(unload);
      plane->setAirDropStage(kUnloading);
      return 0;
    }
    case kUnloading: {
      // The plane must not leave before the last soldier is out, otherwise it would carry him
      // home.
      if (plane->getLoadedNum() != 0) return 0;
      const engine::Vec2 base = getBaseTile(player);
      const engine::Vec2 start = shortFromMap(kAirRoute, planeTile);
      const engine::Vec2 home = shortFromMap(kAirRoute, base);
      if (home == base) return 2;
      std::vector<engine::Vec2> road = airDroRoads(start, home);
      if (!road.empty()) road.back() = map.tileToPoint(base);  // the last point lands at the base itself
      fly(plane, road, map.tileToPoint(home));
      plane->setAirDropStage(kFlyHome);
      return 2;
    }
    case kFlyHome:
      // Resetting the stage takes a call of its own, so boarding for the next drop starts one call
      // later at the earliest.
      if (!plane->getWaypoints().empty()) return 0;
      plane->setAirDropStage(kBoard);
      return 0;
    default: return 0;
  }
}

// Groups the player's soldiers with robot mark 1 by map cell and gives each group one round of
// orders. Ground groups use findEnemy; anti-air groups look for something they can hit, or else
// follow the busy part of the army.
void BattleRobot::attackGuard(BattlePlayer* player) {
  BattleLogic& logic = *battleLogic_;
  const int32_t now = logic.getBattleTime();
  // Works only at exact multiples of 3000 from 60000 on: 63000 passes, 63100 does not. The
  // caller's time steps must therefore land on those values.
  if (now < 60000 || now % 3000 != 0 || player->robotState().robot.armyNum <= 0) return;
  std::map<int32_t, std::vector<LogicUnit*>> ground;
  std::map<int32_t, std::vector<LogicUnit*>> antiAir;
  bool hasArmyPoint = false;
  engine::Vec2 armyPoint;
  for (LogicUnit* unit : logic.getUnits()) {
    if (unit->getPlayer() != player || unit->getHp() <= 0 || unit->getUnitClass() != kUnitClassSoldier) continue;
    const Unit* body = Unit::fromLogic(unit);
    if (body == nullptr || body->getRobotMark() != 1) continue;
    const engine::Vec2 tile = unit->getTile();
    const int32_t cell = cellOf(logicmath::toInt(tile.x), logicmath::toInt(tile.y));
    // Units of attack type 2 are collected whatever they are doing; the idle test below applies to
    // the ground units only.
    if (body->getAttackType() == 2) {
      antiAir[cell].push_back(unit);
      continue;
    }
    const int32_t fight = unit->getFightStatus();
    const int32_t status = unit->getUnitStatus();
    if (status == kUnitStatusStand || fight == kFightNormal || (fight == kFightMoveWithAttack && status == 3)) {
      ground[cell].push_back(unit);
    } else {
      // Busy ground units get no new order. The last one in list order supplies the point that
      // anti-air groups may follow.
      hasArmyPoint = true;
      armyPoint = tile;
    }
  }
  for (auto& entry : ground) {
    std::vector<LogicUnit*>& group = entry.second;
    LogicUnit* nearest = nullptr;
    LogicUnit* weakest = nullptr;
    std::vector<LogicUnit*> near;
    // The search starts from the group's first member. Groups are created by adding a unit, so
    // front() always exists here.
    findEnemy(player, group.front()->getTile(), nearest, near, weakest, 1);
    if (!near.empty() && weakest != nullptr) {
      attack(player, group, weakest->getUnitId(), 1);
    } else if (!near.empty()) {
      // Enemies are near but none came back as weakest, so each member takes the first one its
      // type answers according to CFGUnitRel. Members without a match go together against the
      // first enemy in the list.
      std::vector<LogicUnit*> left;
      for (LogicUnit* member : group) {
        LogicUnit* answer = nullptr;
        for (LogicUnit* candidate : near) {
          if (candidate->getUnitId() > 0 && CFGUnitRel::answers(member->getUnitType(), candidate->getUnitType())) {
            answer = candidate;
            break;
          }
        }
        if (answer != nullptr) {
          attack(player, std::vector<int32_t>{member->getUnitId()}, answer->getUnitId());
        } else {
          left.push_back(member);
        }
      }
      if (!left.empty()) attack(player, left, near.front()->getUnitId(), 1);
    } else if (nearest != nullptr) {
      // With nothing near, the group advances on the nearest enemy's tile. Members already in an
      // attack move with status 3 are skipped, so their move is not ordered again.
      std::vector<LogicUnit*> movers;
      for (LogicUnit* member : group) {
        if (!(member->getFightStatus() == kFightMoveWithAttack && member->getUnitStatus() == 3)) {
          movers.push_back(member);
        }
      }
      if (!movers.empty()) attack(player, movers, nearest->getTile(), false, 1);
    }
  }
  for (auto& entry : antiAir) {
    std::vector<LogicUnit*>& group = entry.second;
    const int32_t key = entry.first;
    const engine::Vec2 corner(static_cast<float>((key / 10000) * 50), static_cast<float>((key % 1000) * 50));
    const Unit* first = Unit::fromLogic(group.front());
    LogicUnit* target = nullptr;
    for (LogicUnit* unit : logic.getUnits()) {
      const BattlePlayer* owner = unit->getPlayer();
      if (owner == nullptr || owner->getTeam() == player->getTeam() || unit->getUnitClass() != kUnitClassSoldier) {
        continue;
      }
      // The limit 400 is a distance of 20 squared. The first enemy soldier that passes and that
      // the group's first member can attack is taken, not the nearest, and that member decides for
      // the whole group.
      if (squared(unit->getTile(), corner) > 400.0f) continue;
      if (first != nullptr && first->canAttack(Unit::fromLogic(unit))) {
        target = unit;
        break;
      }
    }
    if (target != nullptr) {
      attack(player, group, target->getTile(), false, 1);
    } else if (hasArmyPoint) {
      // Integer division reduces both points to squares of 5 tiles, so small differences do not
      // count: (12, 7) and (14, 9) both give 20001. Equal squares mean no move order.
      const int32_t armyCell = (logicmath::toInt(armyPoint.x) / 5) * 10000 + logicmath::toInt(armyPoint.y) / 5;
      const int32_t cornerCell = (logicmath::toInt(corner.x) / 5) * 10000 + logicmath::toInt(corner.y) / 5;
      if (armyCell != cornerCell) attack(player, group, armyPoint, false, 1);
    }
  }
}
