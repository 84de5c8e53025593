#pragma once
// The crowd's 2-D vector of float32 and the scalar helpers its geometry is
// written with. Every operation is spelled out in the order the velocity
// obstacle formulas use it (a quotient multiplies by the reciprocal), with
// float32 intermediates, so that every client rounds identically.
#include <cmath>

namespace RVO {

// Tolerance of the linear programs and of the obstacle tests.
constexpr float kEpsilon = 0.00001f;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  Vector2() = default;
  Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

  Vector2 operator-() const { return Vector2(-x, -y); }
  // Dot product.
  float operator*(const Vector2& other) const { return x * other.x + y * other.y; }
  Vector2 operator*(float s) const { return Vector2(x * s, y * s); }
  Vector2 operator/(float s) const {
    const float invS = 1.0f / s;
    return Vector2(x * invS, y * invS);
  }
  Vector2 operator+(const Vector2& other) const { return Vector2(x + other.x, y + other.y); }
  Vector2 operator-(const Vector2& other) const { return Vector2(x - other.x, y - other.y); }
  bool operator==(const Vector2& other) const { return x == other.x && y == other.y; }
  bool operator!=(const Vector2& other) const { return !(*this == other); }
  Vector2& operator+=(const Vector2& other) {
    x += other.x;
    y += other.y;
    return *this;
  }
  Vector2& operator-=(const Vector2& other) {
    x -= other.x;
    y -= other.y;
    return *this;
  }
};

inline Vector2 operator*(float s, const Vector2& v) { return Vector2(s * v.x, s * v.y); }

inline float sqr(float a) { return a * a; }
inline float absSq(const Vector2& v) { return v * v; }
inline float abs(const Vector2& v) { return std::sqrt(absSq(v)); }
inline Vector2 normalize(const Vector2& v) { return v / abs(v); }

// The 2-D determinant: positive when b turns left from a.
inline float det(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// Positive when c lies to the left of the directed line from a to b.
inline float leftOf(const Vector2& a, const Vector2& b, const Vector2& c) { return det(a - c, b - a); }

// Squared distance from c to the segment a-b.
inline float distSqPointLineSegment(const Vector2& a, const Vector2& b, const Vector2& c) {
  const float r = ((c - a) * (b - a)) / absSq(b - a);
  if (r < 0.0f) {
    return absSq(c - a);
  }
  if (r > 1.0f) {
    return absSq(c - b);
  }
  return absSq(c - (a + r * (b - a)));
}

}  // namespace RVO
