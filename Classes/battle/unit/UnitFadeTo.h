#pragma once
// Fades the unit's node from its opacity at the start to a given opacity.
#include "battle/unit/UnitAction.h"

class UnitFadeTo : public UnitAction {
 public:
  static UnitFadeTo* create(float duration, int opacity);
  void startWithTarget(Unit* target) override;
  void update(float progress) override;

 protected:
  UnitFadeTo(float duration, int opacity) : UnitAction(duration), end_(opacity) {}

 private:
  int start_ = 255;
  int end_;
};
