/*
 * Runs update once per start.
 */
#include "engine/actions/InstantAction.h"

namespace engine {

void InstantAction::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void InstantAction::step(float /*dt*/) {
  if (done_) return;
  // Set before update, so a nested step does nothing.
  done_ = true;
  update(1.0f);
}

}  // namespace engine
