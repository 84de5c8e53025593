#pragma once
// Runs an inner action with the engine's standard easing curve of a type.
#include "battle/unit/UnitAction.h"
#include "engine/actions/TweenFunction.h"

class UnitEase : public UnitAction {
 public:
  static UnitEase* create(UnitAction* inner, engine::TweenType type);
  void startWithTarget(Unit* target) override;
  void update(float progress) override;

 protected:
  UnitEase(UnitAction* inner, engine::TweenType type);
  ~UnitEase() override;

 private:
  UnitAction* inner_;  // retained
  engine::TweenType type_;
};
