#include "battle/logic/BattleStateHash.h"

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleMessage.h"
#include "battle/logic/LogicUnit.h"
#include "battle/logic/StateHasher.h"

namespace {

void addUnit(StateHasher& hasher, const LogicUnit& unit) {
  hasher.add(unit.getUnitId());
  hasher.add(unit.getUnitType());
  hasher.add(unit.getUnitClass());
  hasher.add(unit.getHp());
  const BattlePlayer* owner = unit.getPlayer();
  hasher.add(owner == nullptr ? int64_t{-1} : owner->getPlayerId());
  unit.hashLogicState(hasher);
}

}  // namespace

void BattleStateHash::addMessage(StateHasher& hasher, const BattleMessage& message) {
  hasher.add(message.action);
  hasher.add(message.fpsId);
  hasher.add(message.battleTime);
  hasher.add(message.playerId);
  hasher.add(message.unitId);
  hasher.add(message.unitType);
  hasher.add(message.point.x);
  hasher.add(message.point.y);
  hasher.add(message.technologyId);
  hasher.add(message.targetId);
  hasher.add(message.formation);
  hasher.add(static_cast<int64_t>(message.unitIds.size()));
  for (const int32_t id : message.unitIds) hasher.add(id);
  hasher.add(static_cast<int64_t>(message.points.size()));
  for (const engine::Vec2& point : message.points) {
    hasher.add(point.x);
    hasher.add(point.y);
  }
  hasher.add(static_cast<int64_t>(message.unitTypes.size()));
  for (const int32_t type : message.unitTypes) hasher.add(type);
}

uint64_t BattleStateHash::compute(const BattleLogic& logic) {
  StateHasher hasher;
  hasher.add(logic.getBattleTime());
  hasher.add(logic.getThinkElapsed());
  hasher.add(logic.isGameBegun());
  hasher.add(logic.isEnded());
  hasher.add(logic.isPaused());
  hasher.add(logic.getWinnerTeam());
  hasher.add(logic.getRevealTime());
  hasher.add(logic.getLastExecutedFpsId());
  hasher.add(logic.peekUnitIdCounter());
  hasher.add(static_cast<int64_t>(logic.getExecutedCommandsHash()));

  hasher.add(static_cast<int64_t>(logic.getLocalCommands().size()));
  for (const BattleMessage& message : logic.getLocalCommands()) {
    addMessage(hasher, message);
  }
  hasher.add(static_cast<int64_t>(logic.getPlayers().size()));
  for (const BattlePlayer& player : logic.getPlayers()) {
    player.hashLogicState(hasher);
  }
  hasher.add(static_cast<int64_t>(logic.getUnits().size()));
  for (const LogicUnit* unit : logic.getUnits()) {
    addUnit(hasher, *unit);
  }
  hasher.add(static_cast<int64_t>(logic.getBullets().size()));
  for (const LogicUnit* bullet : logic.getBullets()) {
    addUnit(hasher, *bullet);
  }
  return hasher.value();
}
