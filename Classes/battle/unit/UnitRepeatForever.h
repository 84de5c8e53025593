#pragma once
// Gives its inner action update(1) every logic frame until stopped; never
// ends by itself.
#include "battle/unit/UnitAction.h"

class UnitRepeatForever : public UnitAction {
 public:
  static UnitRepeatForever* create(UnitAction* inner);
  void startWithTarget(Unit* target) override;
  bool step(float dt) override;
  void update(float progress) override;
  void setEnded(bool ended) override;

 protected:
  explicit UnitRepeatForever(UnitAction* inner);
  ~UnitRepeatForever() override;

 private:
  UnitAction* inner_;  // retained
  bool stopped_ = false;
};
