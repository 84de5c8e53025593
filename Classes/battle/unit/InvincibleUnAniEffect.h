#pragma once
// A shield without a picture that switches on once the unit is down to a
// fifth of its hit points (or less) and then lasts for the rest of the effect.
// The battle tutorial gives it to its units.
#include <cstdint>

#include "battle/unit/UnitEffect.h"

class InvincibleUnAniEffect : public UnitEffect {
 public:
  static InvincibleUnAniEffect* create(int32_t durationMs);
  bool enter(Unit* unit) override;
  void update(Unit* unit, int elapsedMs) override;
  void exit(Unit* unit) override;
  UnitEffect* clone() const override { return create(duration_); }

 protected:
  explicit InvincibleUnAniEffect(int32_t durationMs) : UnitEffect(durationMs, 0, kInvincibleUnAni) {}
};
