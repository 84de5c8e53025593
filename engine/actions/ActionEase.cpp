/*
 * Forwards start, stop and reshaped time to an inner action that shares its duration;
 * initWithAction must have succeeded first, since the other methods dereference that action.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

bool ActionEase::initWithAction(IntervalAction* action) {
  if (!action) return false;
  inner_ = action;
  return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  inner_->stop();
  IntervalAction::stop();
}

void ActionEase::update(float t) { inner_->update(t >= 1.0f ? 1.0f : ease(t)); }

}  // namespace engine
