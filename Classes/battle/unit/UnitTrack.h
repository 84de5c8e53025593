#pragma once
// Flies the unit towards its own target slot 0 (plus an offset), following the
// target while it moves; optionally turns the unit along its path.
#include "battle/unit/UnitAction.h"
#include "engine/base/Vec2.h"

class UnitTrack : public UnitAction {
 public:
  static UnitTrack* create(float duration, const engine::Vec2& offset, bool rotate);
  void startWithTarget(Unit* target) override;
  void update(float progress) override;

 protected:
  UnitTrack(float duration, const engine::Vec2& offset, bool rotate)
      : UnitAction(duration), offset_(offset), rotate_(rotate) {}

 private:
  engine::Vec2 start_;
  engine::Vec2 offset_;
  bool rotate_ = false;
  engine::Vec2 lastDestination_;
};
