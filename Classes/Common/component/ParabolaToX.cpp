/*
 * Flies a node along a parabola over y, chosen by alongY, with the fit made at the start and
 * reused by each update.
 */
#include "Common/component/ParabolaToX.h"

#include "Common/component/PathTurn.h"
#include "engine/scene/Node.h"

ParabolaToX* ParabolaToX::create(float duration, const engine::Vec2& endPoint, float a, bool rotate) {
  auto* action = new ParabolaToX();
  action->initWithDuration(duration, endPoint, a, rotate);
  action->autorelease();
  return action;
}

bool ParabolaToX::initWithDuration(float duration, const engine::Vec2& endPoint, float a, bool rotate) {
  endPoint_ = endPoint;
  curve_.a = a;
  curve_.alongY = true;
  rotate_ = rotate;
  return IntervalAction::initWithDuration(duration);
}

void ParabolaToX::startWithTarget(engine::Node* target) {
  IntervalAction::startWithTarget(target);
  // The start is where the node stands when the action begins, and it must be set before the curve
  // is fitted through it.
  startPoint_ = target->getPosition();
  fitThroughEnd();
}

void ParabolaToX::moveAlong(float t, bool turn) {
  // Kept before the node is moved, because the old position is needed to find the direction it
  // turns to.
  const engine::Vec2 previous = target_->getPosition();
  const engine::Vec2 next = curve_.pointAt(startPoint_, endPoint_, t);
  target_->setPosition(next);
  if (turn) turnAlongPath(target_, previous, next);
}

void ParabolaToX::update(float t) {
  if (!target_) return;
  moveAlong(t, rotate_);
}
