/*
 * Keeps an ore field's claim by one harvester and derives its depletion state from hit points. The
 * claim holds a reference, so death, detaching and destruction each drop it.
 */
#include "battle/unit/Mineral.h"

#include "battle/logic/StateHasher.h"

Mineral::Mineral(UnitType type) {
  setUnitClass(kUnitClassMineral);
  setType(type);
  setBattleZOrder(kBattleZOrder);
}

Mineral::~Mineral() { setHarvester(nullptr); }

void Mineral::setHarvester(Unit* harvester) {
  if (harvester == harvester_) return;
  // The new harvester is retained before the old one is released, so the field holds its reference
  // before the release can have side effects.
  if (harvester != nullptr) harvester->retain();
  if (harvester_ != nullptr) harvester_->release();
  harvester_ = harvester;
}

int32_t Mineral::getMineraState() const {
  const int32_t most = getHpMax();
  // A maximum of 0 counts as depleted instead of dividing by zero. At 32 of 100 the state is 0, at
  // 50 it is 1 and at 80 it is 2.
  const float share = most != 0 ? static_cast<float>(getHp()) / static_cast<float>(most) : 0.0f;
  const double value = share;
  if (value < 0.33) return 0;
  if (value < 0.66) return 1;
  return 2;
}

void Mineral::onDie(Unit* killer, BattlePlayer* killerPlayer) {
  setHarvester(nullptr);
  Unit::onDie(killer, killerPlayer);
}

void Mineral::detachFromBattle() {
  setHarvester(nullptr);
  Unit::detachFromBattle();
}

void Mineral::hashLogicState(StateHasher& hasher) const {
  Unit::hashLogicState(hasher);
  // The id is hashed instead of the pointer, whose value can differ between runs; -1 marks an
  // unclaimed field.
  hasher.add(harvester_ == nullptr ? int32_t{-1} : harvester_->getUnitId());
}
