#pragma once
// Scales the unit's node from its scale at the start to a given scale.
#include "battle/unit/UnitAction.h"

class UnitScaleTo : public UnitAction {
 public:
  static UnitScaleTo* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Unit* target) override;
  void update(float progress) override;

 protected:
  UnitScaleTo(float duration, float scaleX, float scaleY) : UnitAction(duration), endX_(scaleX), endY_(scaleY) {}

 private:
  float startX_ = 1.0f;
  float startY_ = 1.0f;
  float endX_;
  float endY_;
};
