/*
 * Implements a unit's turn in two halves that share heading_: battleUpdate picks the nearest
 * enemy, aims and perhaps shoots, and actionsUpdate moves the unit along the heading last set. The
 * unit must have been given its BattleLogic before battleUpdate runs, because the enemy search
 * goes through the logic's unit list.
 */
#include "ProbeUnit.h"

#include "battle/logic/BattleLogic.h"
#include "battle/logic/StateHasher.h"
#include "foundation/LogicMath.h"

ProbeUnit::ProbeUnit(int32_t id, int32_t type, BattlePlayer* owner, float speed, float range)
    : id_(id), type_(type), owner_(owner), speed_(speed), range_(range) {}

void ProbeUnit::releaseUnit() {
  if (--references_ == 0) {
    delete this;
  }
}

void ProbeUnit::actionsUpdate(float seconds) {
  tile_.x += logicmath::cosf(heading_) * speed_ * seconds;
  tile_.y += logicmath::sinf(heading_) * speed_ * seconds;
}

ProbeUnit* ProbeUnit::nearestEnemy() const {
  ProbeUnit* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (LogicUnit* unit : logic_->getUnits()) {
    // The cast is unchecked, so every unit in the logic must be a ProbeUnit.
    auto* other = static_cast<ProbeUnit*>(unit);
    if (other->hp_ <= 0 || other->owner_ == owner_) {
      continue;
    }
    const float dx = other->tile_.x - tile_.x;
    const float dy = other->tile_.y - tile_.y;
    const float distance = dx * dx + dy * dy;
    // On a tie the earlier unit in the list stays, so the choice depends on the list's order.
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = other;
      nearestDistance = distance;
    }
  }
  return nearest;
}

void ProbeUnit::battleUpdate(int index) {
  if (hp_ <= 0) {
    return;
  }
  ProbeUnit* enemy = nearestEnemy();
  if (enemy == nullptr) {
    return;
  }
  const float dx = enemy->tile_.x - tile_.x;
  const float dy = enemy->tile_.y - tile_.y;
  // A slight weave, different per unit and per tick, keeps headings off the axes.
  heading_ = logicmath::atan2f(dy, dx) + 0.3f * logicmath::sinf(static_cast<float>(shots_ + index) * 0.7f);
  // This is a squared ratio: at range 5, an enemy 4 away gives 16 / 25 = 0.64 and is shot at.
  const float distance = logicmath::atan2f(0.0f, 1.0f) + (dx * dx + dy * dy) / (range_ * range_);
  if (distance > 1.0f) {
    return;
  }
  ++shots_;
  const int32_t damage = logicmath::toInt(25.0f * (1.5f + logicmath::cosf(static_cast<float>(shots_) * 1.3f)));
  enemy->takeDamage(damage);
  owner_->addGold(damage, false);
  // Reached once per victim, as the search skips units without hit points.
  if (enemy->hp_ <= 0) {
    owner_->recordKillCount(this, enemy, 1);
    enemy->owner_->recordLossCount(enemy, 1);
  }
}

void ProbeUnit::hashLogicState(StateHasher& hasher) const {
  hasher.add(tile_.x);
  hasher.add(tile_.y);
  hasher.add(heading_);
  hasher.add(speed_);
  hasher.add(shots_);
}
