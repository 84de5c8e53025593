/*
 * Flies a node along a parabola over x: initWithDuration stores the shape, startWithTarget fits
 * it, and update moves the node.
 */
#include "Common/component/ParabolaTo.h"

#include "Common/component/PathTurn.h"
#include "engine/scene/Node.h"

ParabolaTo* ParabolaTo::create(float duration, const engine::Vec2& endPoint, float a, bool rotate) {
  auto* action = new ParabolaTo();
  action->initWithDuration(duration, endPoint, a, rotate);
  action->autorelease();
  return action;
}

bool ParabolaTo::initWithDuration(float duration, const engine::Vec2& endPoint, float a, bool rotate) {
  endPoint_ = endPoint;
  curve_.a = a;
  curve_.alongY = false;
  rotate_ = rotate;
  return IntervalAction::initWithDuration(duration);
}

void ParabolaTo::startWithTarget(engine::Node* target) {
  IntervalAction::startWithTarget(target);
  // Taken when the action starts, not when it is created, so the arc begins wherever the node is
  // by then; the fit needs it first.
  startPoint_ = target->getPosition();
  fitThroughEnd();
}

void ParabolaTo::moveAlong(float t, bool turn) {
  // Must be read before setPosition, since the turn is worked out from the step between both
  // points.
  const engine::Vec2 previous = target_->getPosition();
  const engine::Vec2 next = curve_.pointAt(startPoint_, endPoint_, t);
  target_->setPosition(next);
  if (turn) turnAlongPath(target_, previous, next);
}

void ParabolaTo::update(float t) {
  if (!target_) return;
  moveAlong(t, rotate_);
}
