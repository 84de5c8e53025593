#pragma once
// Runs actions one after another; its duration is the sum of theirs. An
// action whose turn comes inside a step starts in that step, so instant
// actions (calls, show, hide) run in order at the right moment.
#include <initializer_list>
#include <vector>

#include "engine/actions/IntervalAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sequence : public IntervalAction {
 public:
  // Null when the list is empty or holds a null action.
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<double> startTimes_;
  size_t current_ = 0;
  bool currentStarted_ = false;
};

}  // namespace engine
