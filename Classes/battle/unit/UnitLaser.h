#pragma once
// Stretches a beam sprite (anchored at one end) towards its own target slot 0
// plus an offset. Mode 0 grows over the first half and shrinks over the
// second, mode 1 only grows, any other mode only shrinks.
#include "battle/unit/UnitAction.h"
#include "engine/base/Vec2.h"

class UnitLaser : public UnitAction {
 public:
  static UnitLaser* create(float duration, const engine::Vec2& offset, int mode);
  void startWithTarget(Unit* target) override;
  void update(float progress) override;

 protected:
  UnitLaser(float duration, const engine::Vec2& offset, int mode) : UnitAction(duration), offset_(offset), mode_(mode) {}

 private:
  void grow(const engine::Vec2& destination, float fraction);
  void shrink(const engine::Vec2& destination, float fraction);
  void setLength(float length);

  engine::Vec2 start_;
  engine::Vec2 offset_;
  int mode_;
  engine::Vec2 lastDestination_;
};
