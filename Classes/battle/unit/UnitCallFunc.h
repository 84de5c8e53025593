#pragma once
// Calls a function when it completes (at once: it has no duration).
#include <functional>

#include "battle/unit/UnitAction.h"

class UnitCallFunc : public UnitAction {
 public:
  static UnitCallFunc* create(std::function<void()> callback);
  void update(float progress) override;

 protected:
  explicit UnitCallFunc(std::function<void()> callback) : UnitAction(0.0f), callback_(std::move(callback)) {}

 private:
  std::function<void()> callback_;
};
