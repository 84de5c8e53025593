/*
 * Plays child actions back to back on one timeline in seconds. init stores each child's start
 * offset as a running sum; update turns the fraction t into elapsed time and walks current_
 * forward, starting, updating and stopping each child in turn. startWithTarget must run before
 * update, since it rewinds that walk.
 */
#include "engine/actions/Sequence.h"

#include "engine/base/Log.h"

namespace engine {
namespace {
// Slack in seconds, so rounding does not hold back a child whose end falls on this step.
constexpr double kTimeTolerance = 1e-6;
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  if (actions.empty()) return false;
  double total = 0.0;
  for (FiniteTimeAction* action : actions) {
    if (!action) {
      IV_LOGE("Sequence", "a sequence cannot hold a null action");
      return false;
    }
    actions_.emplace_back(action);
    startTimes_.push_back(total);
    total += action->getDuration();
  }
  return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  // Only the child in progress is stopped; update has already stopped the ones before it.
  if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
  currentStarted_ = false;
  IntervalAction::stop();
}

void Sequence::update(float t) {
  const double now = t >= 1.0f ? getDuration() : static_cast<double>(t) * getDuration();
  Node* const target = target_;
  while (current_ < actions_.size() && target) {
    FiniteTimeAction* action = actions_[current_].get();
    if (!currentStarted_) {
      action->startWithTarget(target);
      currentStarted_ = true;
    }
    const double start = startTimes_[current_];
    const double duration = action->getDuration();
    // With children of 1 s and 2 s, t = 0.5 gives now = 1.5: the first finishes, then the second
    // starts and gets (1.5 - 1) / 2 = 0.25.
    const bool finished = t >= 1.0f || now + kTimeTolerance >= start + duration;
    if (!finished) {
      action->update(static_cast<float>((now - start) / duration));
      return;
    }
    action->update(1.0f);
    // The update may have stopped the whole sequence (its node removed with cleanup).
    if (!currentStarted_) return;
    action->stop();
    currentStarted_ = false;
    ++current_;
    if (!target_) return;
  }
}

}  // namespace engine
