/*
 * Computes the node's place from the fraction t alone, so a skipped frame adds no drift, and
 * derives the heading from the step between two updates.
 */
#include "Common/component/Eclipse.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
// The turn of a rotated node is measured with this rounded π.
constexpr float kRoundedPi = 3.14f;
}  // namespace

Eclipse* Eclipse::create(float duration, const engine::Vec2& centre, float radiusX, float radiusY) {
  auto* action = new Eclipse();
  action->initWithDuration(duration, centre, radiusX, radiusY);
  action->autorelease();
  return action;
}

bool Eclipse::initWithDuration(float duration, const engine::Vec2& centre, float radiusX, float radiusY) {
  centre_ = centre;
  radiusX_ = radiusX;
  radiusY_ = radiusY;
  return IntervalAction::initWithDuration(duration);
}

void Eclipse::update(float t) {
  if (!target_) return;
  // With centre (100, 50), radii 40 and 20 and phase 0.25, t = 0 gives θ = π/2 and the point (100,
  // 70); t = 1 returns there.
  const double theta = kTwoPi * (static_cast<double>(t) + static_cast<double>(startPhase_));
  // Read before setPosition, as the heading needs the old place.
  const engine::Vec2 previous = target_->getPosition();
  const engine::Vec2 next(centre_.x + radiusX_ * static_cast<float>(std::cos(theta)),
                          centre_.y + radiusY_ * static_cast<float>(std::sin(theta)));
  target_->setPosition(next);
  if (!rotated_) return;
  const float heading = std::atan2(next.y - previous.y, next.x - previous.x) * 180.0f / kRoundedPi;
  target_->setRotation(90.0f - heading + 180.0f);
}
