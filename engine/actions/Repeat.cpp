/*
 * Maps its own fraction onto consecutive runs of one inner action, starting and stopping it for
 * each run. One large step can finish several runs.
 */
#include "engine/actions/Repeat.h"

namespace engine {
namespace {
constexpr double kTimeTolerance = 1e-6;
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (!action || times == 0) return false;
  inner_ = action;
  times_ = times;
  return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  completed_ = 0;
  innerStarted_ = false;
}

void Repeat::stop() {
  if (innerStarted_) inner_->stop();
  innerStarted_ = false;
  IntervalAction::stop();
}

void Repeat::update(float t) {
  const double innerDuration = inner_->getDuration();
  const double now = static_cast<double>(t) * getDuration();
  Node* const target = target_;
  while (completed_ < times_ && target) {
    if (!innerStarted_) {
      inner_->startWithTarget(target);
      innerStarted_ = true;
    }
    const double runStart = completed_ * innerDuration;
    // With three runs of 0.5 s, t 0.8 means 1.2 s: two runs finish, and the third gets fraction
    // 0.4. A zero-length inner action always counts as finished, so the division below never sees
    // 0.
    const bool runFinished = t >= 1.0f || now + kTimeTolerance >= runStart + innerDuration;
    if (!runFinished) {
      inner_->update(static_cast<float>((now - runStart) / innerDuration));
      return;
    }
    inner_->update(1.0f);
    // The inner update may have called stop, which already stopped the inner action; going on
    // would stop it twice.
    if (!innerStarted_) return;  // stopped from inside
    inner_->stop();
    innerStarted_ = false;
    ++completed_;
    if (!target_) return;
  }
}

}  // namespace engine
