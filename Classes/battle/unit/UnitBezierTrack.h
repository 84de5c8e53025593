#pragma once
// Flies the unit on a cubic curve towards its own target slot 0 (plus an
// offset); the two middle control points sit halfway and 80 pixels above the
// straight line. A displacement the unit receives meanwhile carries the curve.
#include "battle/unit/UnitAction.h"
#include "engine/base/Vec2.h"

class UnitBezierTrack : public UnitAction {
 public:
  static UnitBezierTrack* create(float duration, const engine::Vec2& offset);
  void startWithTarget(Unit* target) override;
  void update(float progress) override;

 protected:
  UnitBezierTrack(float duration, const engine::Vec2& offset) : UnitAction(duration), offset_(offset) {}

 private:
  engine::Vec2 offset_;
  engine::Vec2 start_;
  engine::Vec2 last_;
  engine::Vec2 lastDestination_;
};
