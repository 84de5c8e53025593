/*
 * Waits without shielding until the unit's hit points are low, then sets the shielded flag, which
 * exit() clears. Expected hit points are reset on entry, on each update and on exit.
 */
#include "battle/unit/InvincibleUnAniEffect.h"

#include "battle/unit/Unit.h"

namespace {
constexpr float kShieldHpFraction = 0.2f;
}

InvincibleUnAniEffect* InvincibleUnAniEffect::create(int32_t durationMs) {
  return autoreleased(new InvincibleUnAniEffect(durationMs));
}

bool InvincibleUnAniEffect::enter(Unit* unit) {
  unit->resetExpectHp();
  return true;
}

void InvincibleUnAniEffect::update(Unit* unit, int elapsedMs) {
  UnitEffect::update(unit, elapsedMs);
  UnitEffectInfo& info = getMutableEffectInfo(unit);
  // Once set, the flag is not tested against hit points again, so healing does not end the shield.
  // With a maximum of 1000 it switches on at 200, not at 201.
  if (!info.shielded &&
      static_cast<float>(unit->getHp()) <= kShieldHpFraction * static_cast<float>(unit->getHpMax())) {
    info.shielded = true;
  }
  unit->resetExpectHp();
}

void InvincibleUnAniEffect::exit(Unit* unit) {
  getMutableEffectInfo(unit).shielded = false;
  unit->resetExpectHp();
}
