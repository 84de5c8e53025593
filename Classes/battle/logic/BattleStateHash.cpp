#include "battle/logic/BattleStateHash.h"

#include <cassert>
#include <deque>
#include <vector>

#include "battle/crowd/RVOSimulator.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleMessage.h"
#include "battle/logic/LogicUnit.h"
#include "battle/logic/StateHasher.h"

namespace {

// The crowd: every agent's motion, collision mark and obstacle cache, and
// which obstacles are switched off.
void addCrowd(StateHasher& hasher, const RVO::RVOSimulator& crowd) {
  hasher.add(crowd.getGlobalTime(), static_cast<int64_t>(crowd.getAgents().size()));
  const std::vector<RVO::Agent*>& agents = crowd.getAgents();
  for (size_t i = 0; i < agents.size(); ++i) {
    // Each agent lies in its soldier, away from the others: the lines of
    // the agent two places on load while this one is hashed.
    if (i + 2 < agents.size()) {
      __builtin_prefetch(&agents[i + 2]->getPositionAgent());
      __builtin_prefetch(&agents[i + 2]->getObstacleTile());
    }
    const RVO::Agent* agent = agents[i];
    const RVO::Vector2& position = agent->getPositionAgent();
    const RVO::Vector2& velocity = agent->getVelocity();
    const RVO::Vector2& newVelocity = agent->getNewVelocity();
    const RVO::Vector2& prefVelocity = agent->getPrefVelocity();
    const RVO::Vector2& obstacleTile = agent->getObstacleTile();
    hasher.add(agent->getID(), position.x, position.y, velocity.x, velocity.y, newVelocity.x, newVelocity.y,
               prefVelocity.x, prefVelocity.y, agent->getMaxSpeed(), agent->getRadius(), agent->getCollisionMark(),
               obstacleTile.x, obstacleTile.y);
    hasher.add(static_cast<int32_t>(agent->getObstacleNeighbors().size()));
    for (const auto& neighbor : agent->getObstacleNeighbors()) {
      hasher.add(neighbor.first, neighbor.second->id);
    }
  }
  hasher.add(static_cast<int64_t>(crowd.getObstacles().size()), static_cast<int64_t>(crowd.getObstacleAreas().size()));
  // Whether each vertex is switched on, in list order: a polygon's vertices
  // follow one another and are switched as one, so its first tells them all.
  const std::deque<RVO::Obstacle>& obstacles = crowd.getObstacles();
  for (const RVO::ObstaclePolygon& polygon : crowd.getPolygons()) {
#ifndef NDEBUG
    for (uint32_t k = 1; k < polygon.count; ++k) {
      assert(obstacles[polygon.first + k].active == obstacles[polygon.first].active);
    }
#endif
    hasher.addRepeated(obstacles[polygon.first].active, polygon.count);
  }
}

}  // namespace

void LogicUnit::hashUnitState(StateHasher& hasher) const {
  const BattlePlayer* owner = getPlayer();
  const int64_t ownerId = owner == nullptr ? int64_t{-1} : owner->getPlayerId();
  hasher.add(getUnitId(), getUnitType(), getUnitClass(), getHp(), ownerId);
  hashLogicState(hasher);
}

void BattleStateHash::addMessage(StateHasher& hasher, const BattleMessage& message) {
  hasher.add(message.action, message.fpsId, message.battleTime, message.playerId, message.unitId, message.unitType,
             message.point.x, message.point.y, message.technologyId, message.targetId, message.formation);
  hasher.add(static_cast<int64_t>(message.unitIds.size()));
  for (const int32_t id : message.unitIds) hasher.add(id);
  hasher.add(static_cast<int64_t>(message.points.size()));
  for (const engine::Vec2& point : message.points) hasher.add(point.x, point.y);
  hasher.add(static_cast<int64_t>(message.unitTypes.size()));
  for (const int32_t type : message.unitTypes) hasher.add(type);
}

uint64_t BattleStateHash::compute(const BattleLogic& logic) {
  StateHasher hasher;
  hasher.add(logic.getBattleTime(), logic.getThinkElapsed(), logic.isGameBegun(), logic.isEnded(), logic.isPaused(),
             logic.getWinnerTeam(), logic.getRevealTime(), logic.getLastExecutedFpsId(), logic.peekUnitIdCounter(),
             static_cast<int64_t>(logic.getExecutedCommandsHash()));

  hasher.add(static_cast<int64_t>(logic.getLocalCommands().size()));
  for (const BattleMessage& message : logic.getLocalCommands()) {
    addMessage(hasher, message);
  }
  hasher.add(static_cast<int64_t>(logic.getPlayers().size()));
  for (const BattlePlayer& player : logic.getPlayers()) {
    player.hashLogicState(hasher);
  }
  hasher.add(static_cast<int64_t>(logic.getUnits().size()));
  const std::vector<LogicUnit*>& units = logic.getUnits();
  for (size_t i = 0; i < units.size(); ++i) {
    if (i + 1 < units.size()) __builtin_prefetch(units[i + 1]);  // the next unit's first line loads meanwhile
    units[i]->hashUnitState(hasher);
  }
  hasher.add(static_cast<int64_t>(logic.getBullets().size()));
  for (const LogicUnit* bullet : logic.getBullets()) {
    bullet->hashUnitState(hasher);
  }
  addCrowd(hasher, logic.getRvoSimulator());
  // Last, and nothing at all in a battle without robot players.
  logic.robots().hashState(hasher);
  // Nothing either in a battle of neither the novice mode nor a kind of its own.
  if (logic.isNoviceSpecial()) hasher.add(true);
  logic.hashKindState(hasher);
  return hasher.value();
}
