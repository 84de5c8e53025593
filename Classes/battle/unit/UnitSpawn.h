#pragma once
// Runs two actions together over the longer one's duration; the shorter one is
// padded with a delay so that both progress with the spawn. Longer lists are
// paired from the front.
#include <vector>

#include "battle/unit/UnitAction.h"

class UnitSpawn : public UnitAction {
 public:
  // An empty list gives a spawn without inner actions, which does nothing.
  static UnitSpawn* create(const std::vector<UnitAction*>& actions);
  static UnitSpawn* createWithTwoActions(UnitAction* first, UnitAction* second);
  void startWithTarget(Unit* target) override;
  void update(float progress) override;
  void setEnded(bool ended) override;

 protected:
  UnitSpawn(float duration, UnitAction* first, UnitAction* second);
  ~UnitSpawn() override;

 private:
  UnitAction* first_;   // retained, may be null
  UnitAction* second_;  // retained, may be null
};
