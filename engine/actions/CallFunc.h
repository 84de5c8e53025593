#pragma once
// Calls a function once, inside the action step on the main thread.
#include <functional>

#include "engine/actions/InstantAction.h"

namespace engine {

class CallFunc : public InstantAction {
 public:
  static CallFunc* create(std::function<void()> function);
  bool init(std::function<void()> function);
  void update(float t) override;

 private:
  std::function<void()> function_;
};

}  // namespace engine
