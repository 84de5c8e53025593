#pragma once
// Moves the unit in a straight line to a scene point.
#include "battle/unit/UnitAction.h"
#include "engine/base/Vec2.h"

class UnitMove : public UnitAction {
 public:
  static UnitMove* create(float duration, const engine::Vec2& to);
  void startWithTarget(Unit* target) override;
  void update(float progress) override;

 protected:
  UnitMove(float duration, const engine::Vec2& to) : UnitAction(duration), end_(to) {}

 private:
  engine::Vec2 start_;
  engine::Vec2 end_;
};
