#pragma once
// A paralysis: the unit can neither move nor attack while it lasts and stands
// still when it begins. Shows a looping spark animation that fades out in its
// last half second.
#include <cstdint>

#include "battle/unit/UnitEffect.h"

namespace engine {
class Sprite;
}

class ParalyzeEffect : public UnitEffect {
 public:
  static ParalyzeEffect* create(int32_t durationMs);
  bool enter(Unit* unit) override;
  void update(Unit* unit, int elapsedMs) override;
  void exit(Unit* unit) override;
  UnitEffect* clone() const override { return create(duration_); }
  bool hasSprite() const { return sprite_ != nullptr; }

 protected:
  explicit ParalyzeEffect(int32_t durationMs) : UnitEffect(durationMs, 1, kParalyze) {}
  ~ParalyzeEffect() override;

 private:
  engine::Sprite* sprite_ = nullptr;  // retained
  bool fadeStarted_ = false;
};
