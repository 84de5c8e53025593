/*
 * Runs child actions side by side from a common start. init takes the longest child's duration as
 * its own; update turns t into elapsed seconds and gives each child its own fraction. finished_
 * holds one flag per child, so an ended child is neither updated nor stopped again until
 * startWithTarget clears the flags.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr double kTimeTolerance = 1e-6;
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createAutoreleased<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  if (actions.empty()) return false;
  float longest = 0.0f;
  for (FiniteTimeAction* action : actions) {
    if (!action) {
      IV_LOGE("Spawn", "a spawn cannot hold a null action");
      return false;
    }
    actions_.emplace_back(action);
    longest = std::max(longest, action->getDuration());
  }
  finished_.assign(actions_.size(), false);
  return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  for (auto& action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (!finished_[i]) actions_[i]->stop();
    // Also tells an update loop still on the stack that this child has been stopped.
    finished_[i] = true;
  }
  IntervalAction::stop();
}

void Spawn::update(float t) {
  const double now = t >= 1.0f ? getDuration() : static_cast<double>(t) * getDuration();
  for (size_t i = 0; i < actions_.size() && target_; ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction* action = actions_[i].get();
    const double duration = action->getDuration();
    if (t >= 1.0f || now + kTimeTolerance >= duration) {
      action->update(1.0f);
      if (finished_[i]) continue;  // stopped from inside
      // Set before stop, so a call from there back into the spawn's own stop does not stop this
      // child twice.
      finished_[i] = true;
      action->stop();
    } else {
      // With children of 1 s and 4 s, t = 0.5 is 2 s in: the first has ended, the second gets 2 /
      // 4 = 0.5.
      action->update(static_cast<float>(now / duration));
    }
  }
}

}  // namespace engine
