#pragma once
// Runs actions together; its duration is the longest of theirs. Each action
// ends (and is stopped) when its own duration has passed.
#include <initializer_list>
#include <vector>

#include "engine/actions/IntervalAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Spawn : public IntervalAction {
 public:
  // Null when the list is empty or holds a null action.
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<bool> finished_;
};

}  // namespace engine
