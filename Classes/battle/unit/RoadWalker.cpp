#include "battle/unit/RoadWalker.h"

#include <cmath>

#include "battle/logic/BattleLogic.h"
#include "battle/unit/Soldier.h"

namespace {

// A move of less than this (squared pixels) is a stop.
constexpr float kStopMove = 0.001f;
// A flier moves only on more than this (squared pixels); in between it does neither.
constexpr float kFlierMove = 1.0f;

Soldier* liveSoldier(LogicUnit* listed) {
  if (listed->getUnitClass() != kUnitClassSoldier || listed->getHp() <= 0) return nullptr;
  Unit* unit = Unit::fromLogic(listed);
  return unit != nullptr ? unit->asSoldier() : nullptr;
}

// The preferred velocity within the maximum speed.
engine::Vec2 granted(const Soldier& soldier) {
  const float maxSpeed = soldier.getMaxSpeed();
  if (maxSpeed <= 0.0f) return engine::Vec2();
  const engine::Vec2 preferred = soldier.getPrefVelocity();
  const float squared = preferred.x * preferred.x + preferred.y * preferred.y;
  if (squared <= maxSpeed * maxSpeed) return preferred;
  const float scale = maxSpeed / std::sqrt(squared);
  return engine::Vec2(preferred.x * scale, preferred.y * scale);
}

}  // namespace

void RoadWalker::step(BattleLogic& logic, float timeStep) {
  const std::vector<LogicUnit*>& units = logic.getUnits();
  for (LogicUnit* listed : units) {
    if (Soldier* soldier = liveSoldier(listed)) soldier->calculatePrefVelocity();
  }
  for (size_t i = 0; i < units.size(); ++i) {
    Soldier* soldier = liveSoldier(units[i]);
    if (soldier == nullptr) continue;
    const engine::Vec2 velocity = granted(*soldier);
    soldier->setVelocity(velocity);
    const engine::Vec2 moved = velocity * timeStep;
    soldier->setPositionAgent(soldier->getPosition() + moved);
    const float squared = moved.x * moved.x + moved.y * moved.y;
    if (squared < kStopMove) {
      soldier->onStop();
    } else if (!soldier->isFlying() || squared > kFlierMove) {
      soldier->onMove();
    }
  }
}
