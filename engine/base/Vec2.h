/*
 * Adds, subtracts, scales and compares pairs of floats; only += changes its own object, the other
 * operators return a new value.
 */
#pragma once
// A point or vector of two 32-bit floats (y points up).
namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

  constexpr Vec2 operator+(const Vec2& other) const { return {x + other.x, y + other.y}; }
  constexpr Vec2 operator-(const Vec2& other) const { return {x - other.x, y - other.y}; }
  constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
  Vec2& operator+=(const Vec2& other) {
    x += other.x;
    y += other.y;
    return *this;
  }
  // Exact comparison with no tolerance: results rounded differently are unequal, and a NaN
  // component makes a vector unequal to itself.
  constexpr bool operator==(const Vec2& other) const { return x == other.x && y == other.y; }
  constexpr bool operator!=(const Vec2& other) const { return !(*this == other); }
};

}  // namespace engine
