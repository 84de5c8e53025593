/*
 * Forwards the battle logic's requests to the director's scheduler and event dispatcher, keeping
 * no state of its own.
 */
#include "battle/logic/EngineBattleServices.h"

#include "battle/logic/BattleLogic.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"

void EngineBattleServices::scheduleUpdate(BattleLogic& logic) {
  // The logic's address is the key for unscheduling, and the callback holds a reference, so the
  // logic must stay alive until unscheduleUpdate.
  engine::Director::getInstance()->getScheduler()->scheduleUpdate(&logic, 0, false,
                                                                  [&logic](float dt) { logic.update(dt); });
}

void EngineBattleServices::unscheduleUpdate(BattleLogic& logic) {
  engine::Director::getInstance()->getScheduler()->unscheduleUpdate(&logic);
}

void EngineBattleServices::setTimeScale(float scale) {
  engine::Director::getInstance()->getScheduler()->setTimeScale(scale);
}

void EngineBattleServices::dispatchEvent(const char* name, void* data) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, data);
}
