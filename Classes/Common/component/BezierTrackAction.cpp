/*
 * Steers a node along a curve that is worked out anew at each update from the target's present
 * position. Start and last position are taken when the action is made; update() then turns the
 * node, shifts the start by whatever others moved it, and places it and its trailing node.
 * Positions are used as they stand, so the nodes need a common parent space.
 */
#include "Common/component/BezierTrackAction.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
// Both control points lie this far along the way, as parts of its length.
constexpr float kControlAlongX = 0.5f;
constexpr float kControlAlongY = 0.66f;
}  // namespace

BezierTrackAction* BezierTrackAction::create(float duration, engine::Node* moving, engine::Node* aimedAt,
                                             engine::Vec2 offset, engine::Node* trailing) {
  auto* action = new BezierTrackAction();
  action->initWithDuration(duration, moving, aimedAt, offset, trailing);
  action->autorelease();
  return action;
}

bool BezierTrackAction::initWithDuration(float duration, engine::Node* moving, engine::Node* aimedAt,
                                         engine::Vec2 offset, engine::Node* trailing) {
  moving_ = moving;
  aimedAt_ = aimedAt;
  offset_ = offset;
  trailing_ = trailing;
  startPoint_ = moving ? moving->getPosition() : engine::Vec2();
  lastPoint_ = startPoint_;
  return IntervalAction::initWithDuration(duration);
}

void BezierTrackAction::update(float t) {
  if (!moving_) return;
  const engine::Vec2 aim = (aimedAt_ ? aimedAt_->getPosition() : engine::Vec2()) + offset_;
  const engine::Vec2 current = moving_->getPosition();
  // The angle runs from the aim to the node, before this step's move: a node straight to the right
  // of its aim gets rotation 0, one straight above it -90.
  moving_->setRotation(-std::atan2(current.y - aim.y, current.x - aim.x) * kDegreesPerRadian);

  const engine::Vec2 way = aim - startPoint_;
  const float length = std::sqrt(way.x * way.x + way.y * way.y);
  // Moves made to the node by others carry the curve along.
  startPoint_ += current - lastPoint_;
  engine::Vec2 next = startPoint_;
  if (length > 0.0f) {
    const engine::Vec2 unit(way.x / length, way.y / length);
    const engine::Vec2 control(kControlAlongX * length * unit.x, kControlAlongY * length * unit.y);
    const float s = 1.0f - t;
    // Both control points are the same point. For a way of (300, 400) it is (150, 264), and at t =
    // 0.5 the bend is 0.75 of that plus an eighth of the way: (150, 248). At t = 1 only the way is
    // left.
    const engine::Vec2 bend = control * (3.0f * t * s * s) + control * (3.0f * t * t * s) + way * (t * t * t);
    next = startPoint_ + bend;
  }
  moving_->setPosition(next);
  if (trailing_) trailing_->setPosition(next);
  lastPoint_ = next;
}
