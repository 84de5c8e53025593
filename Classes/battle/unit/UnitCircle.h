#pragma once
// Moves the unit along an arc of a circle, facing along the arc.
#include <cstdint>

#include "battle/unit/UnitAction.h"
#include "engine/base/Vec2.h"

class UnitCircle : public UnitAction {
 public:
  static UnitCircle* create(float duration, const engine::Vec2& centre, float radius, float startAngle, float sweep);
  void update(float progress) override;

 protected:
  UnitCircle(float duration, const engine::Vec2& centre, float radius, float startAngle, float sweep)
      : UnitAction(duration), centre_(centre), radius_(radius), startAngle_(startAngle), sweep_(sweep) {}

 private:
  engine::Vec2 centre_;
  float radius_;
  float startAngle_;  // degrees
  float sweep_;       // degrees
  int16_t lastDirection_ = -1;
};
