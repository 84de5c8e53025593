/*
 * Each update puts the node at its starting position plus a fresh random offset, so offsets never
 * add up and the node cannot drift. startWithTarget has to run first, because it records the node
 * and position that update and stop work from.
 */
#include "Common/component/Shake.h"

#include <cstdlib>

#include "engine/scene/Node.h"

namespace {

// A draw of lrand48 scaled by 2^-31 into [0, 1).
float nextUnit() { return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0); }

}  // namespace

Shake* Shake::create(float duration, float strength) { return createWithStrength(duration, strength, strength); }

Shake* Shake::createWithStrength(float duration, float strengthX, float strengthY) {
  auto* action = new Shake();
  if (!action->initWithDuration(duration, strengthX, strengthY)) {
    action->release();
    return nullptr;
  }
  action->autorelease();
  return action;
}

bool Shake::initWithDuration(float duration, float strengthX, float strengthY) {
  if (!IntervalAction::initWithDuration(duration)) return false;
  strengthX_ = strengthX;
  strengthY_ = strengthY;
  return true;
}

void Shake::startWithTarget(engine::Node* target) {
  IntervalAction::startWithTarget(target);
  shaken_ = target;
  initialPosition_ = target->getPosition();
}

void Shake::update(float t) {
  if (!shaken_) return;
  // Drawn one after the other: x first.
  const float dx = nextUnit() * 2.0f * strengthX_ - strengthX_;
  // With strengthY_ at 10, a draw of 0.75 gives 0.75 * 20 - 10 = 5, which t = 0.5 scales to 2.5.
  const float dy = nextUnit() * 2.0f * strengthY_ - strengthY_;
  shaken_->setPosition(initialPosition_ + engine::Vec2(dx * t, dy * t));
}

void Shake::stop() {
  // A repeated stop finds the pointer null and moves nothing.
  if (shaken_) shaken_->setPosition(initialPosition_);
  shaken_ = nullptr;
  IntervalAction::stop();
}
