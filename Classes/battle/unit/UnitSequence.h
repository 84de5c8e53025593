#pragma once
// Runs child actions one after another; its duration is the sum of theirs.
// Children are driven only through `update` with their share of the
// sequence's progress; their own elapsed time is not used.
#include <initializer_list>
#include <vector>

#include "battle/unit/UnitAction.h"

class UnitSequence : public UnitAction {
 public:
  static UnitSequence* create(const std::vector<UnitAction*>& actions);
  static UnitSequence* create(std::initializer_list<UnitAction*> actions);
  // The list ends at the first null.
  static UnitSequence* create(UnitAction* first, ...);
  void update(float progress) override;
  const std::vector<UnitAction*>& getActions() const { return actions_; }

 protected:
  explicit UnitSequence(const std::vector<UnitAction*>& actions);
  ~UnitSequence() override;

 private:
  void finishChild(UnitAction* child, float progress);

  std::vector<UnitAction*> actions_;  // retained
};
