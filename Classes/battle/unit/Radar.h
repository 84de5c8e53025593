#pragma once
// The radar: reveals the area around it for ten seconds of battle time,
// fading out over its last two.
#include "battle/unit/Unit.h"

class Radar : public Unit {
 public:
  static constexpr int32_t kLifetimeMs = 10000;
  static constexpr int32_t kFadeMs = 2000;

  static Radar* create();
  // The scanning animation, when its art exists (OrePictures.cpp).
  bool init() override;

  void onBorn() override;
  // Counts the lifetime down by the think interval; at 0 the radar dies.
  void battleUpdate(int index) override;
  void dieAndRemoveSelf() override { removeFromParentAndCleanup(true); }
  void hashLogicState(StateHasher& hasher) const override;

  int32_t getLifetime() const { return lifetime_; }
  bool isFading() const { return fading_; }

 protected:
  Radar();

 private:
  int32_t lifetime_ = 0;
  bool fading_ = false;
};
