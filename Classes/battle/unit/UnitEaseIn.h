#pragma once
// Runs an inner action with progress raised to a rate.
#include "battle/unit/UnitAction.h"

class UnitEaseIn : public UnitAction {
 public:
  static UnitEaseIn* create(UnitAction* inner, float rate);
  void startWithTarget(Unit* target) override;
  void update(float progress) override;

 protected:
  UnitEaseIn(UnitAction* inner, float rate);
  ~UnitEaseIn() override;

 private:
  UnitAction* inner_;  // retained
  float rate_;
};
