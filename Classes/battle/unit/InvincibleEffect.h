#pragma once
// A protective shield: damage computed for the unit is 0 while it lasts, and
// the unit's expected hit points never drop. Shows a turning shield picture
// that fades in and, in its last half second, fades out.
#include <cstdint>

#include "battle/unit/UnitEffect.h"

namespace engine {
class Sprite;
}

class InvincibleEffect : public UnitEffect {
 public:
  static InvincibleEffect* create(int32_t durationMs);
  bool enter(Unit* unit) override;
  void update(Unit* unit, int elapsedMs) override;
  void exit(Unit* unit) override;
  UnitEffect* clone() const override { return create(duration_); }
  bool hasSprite() const { return sprite_ != nullptr; }

 protected:
  explicit InvincibleEffect(int32_t durationMs) : UnitEffect(durationMs, 0, kInvincible) {}
  ~InvincibleEffect() override;

 private:
  engine::Sprite* sprite_ = nullptr;  // retained
  bool fadeStarted_ = false;
};
