/*
 * Queues robot commands on the battle logic and keeps each player's reaction cooldowns, which one
 * method starts and the other tests and clears.
 */
#include "battle/robot/RobotBase.h"

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/robot/RobotReact.h"

void RobotBase::sendRobotMsg(const BattleMessage& message) { battleLogic_->addLocalCommand(message); }

void RobotBase::addSuddenEvent(BattlePlayer* player, const _TriggerPoint* event) {
  const int32_t cell = cellOf(event->tileX, event->tileY);
  // Type 3 at tile (120, 60) lies in cell 20001 and gets key 2000103. Types must stay below 100,
  // or they run into the next cell's keys.
  const int32_t key = event->type + cell * 100;
  const int32_t now = battleLogic_->getBattleTime();
  player->robotState().suddenEvents.emplace(key, _SuddenEvent{cell, event->type, now, now + 2000});
}

bool RobotBase::inSuddenEventCD(BattlePlayer* player, int32_t key) {
  FlatMap<int32_t, _SuddenEvent>& events = player->robotState().suddenEvents;
  const auto found = events.find(key);
  if (found == events.end()) return false;
  if (battleLogic_->getBattleTime() < found->second.until) return true;
  events.erase(found);
  return false;
}
