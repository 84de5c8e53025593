#pragma once
// Turns a node to face the way it just moved: the engine's rotation is in
// degrees, clockwise, so a node moving right faces 0 and moving up faces -90.
// A step that did not move leaves the rotation as it is.
#include <cmath>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

inline void turnAlongPath(engine::Node* node, const engine::Vec2& from, const engine::Vec2& to) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  if (dx == 0.0f && dy == 0.0f) return;
  constexpr float kDegreesPerRadian = 57.29578f;
  node->setRotation(-std::atan2(dy, dx) * kDegreesPerRadian);
}
