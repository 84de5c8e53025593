/*
 * Steps one inner action and restarts it on the same target whenever it finishes.
 */
#include "engine/actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(IntervalAction* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(IntervalAction* action) {
  if (!action) return false;
  inner_ = action;
  return true;
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  if (!target_) return;
  inner_->step(dt);
  // The inner step may have stopped this action, so the target is checked again before a restart.
  if (!inner_->isDone() || !target_) return;
  // Must be read before the restart, which sets elapsed back to 0. A 1 s run at 1.25 s hands 0.25
  // s on.
  const double overflow = inner_->getElapsed() - inner_->getDuration();
  inner_->stop();
  inner_->startWithTarget(target_);
  // A zero-length inner action runs once per step; a longer one takes the overflow.
  if (inner_->getDuration() > 0.0f && overflow > 0.0) inner_->step(static_cast<float>(overflow));
}

}  // namespace engine
