/*
 * Stores a corner and a size and works out the far edges on demand, so changing the origin moves
 * the whole rectangle.
 */
#pragma once
// An axis-aligned rectangle: origin (lower-left corner) and size.
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}

  constexpr float getMinX() const { return origin.x; }
  // Rect(10, 20, 30, 40) ends at x = 40 here and at y = 60 in getMaxY. With a negative width or
  // height containsPoint accepts no point.
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  // Edges included.
  constexpr bool containsPoint(const Vec2& point) const {
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
  }
  constexpr bool operator==(const Rect& other) const { return origin == other.origin && size == other.size; }
};

}  // namespace engine
