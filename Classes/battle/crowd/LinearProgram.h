#pragma once
// The three linear programs that pick a velocity inside the maximum-speed
// circle satisfying as many ORCA lines as possible (each line allows the
// half-plane on its left).
//
// linearProgram1: the best point on line `lineNo` within the circle of radius
//   `radius`, under the lines before it; false when none exists.
// linearProgram2: the point closest to `optVelocity` (or, with `directionOpt`,
//   furthest in that unit direction) satisfying every line; returns the index
//   of the first line it could not satisfy, `lines.size()` on success.
// linearProgram3: from line `beginLine` on, the velocity that violates the
//   agent lines least, keeping the first `numObstLines` (obstacle) lines hard.
//   `projLines` is scratch storage, reused so a step allocates nothing.
// The first two are inline: every agent runs them each step.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "battle/crowd/Line.h"

namespace RVO {

inline bool linearProgram1(const std::vector<Line>& lines, size_t lineNo, float radius, const Vector2& optVelocity,
                           bool directionOpt, Vector2& result) {
  const Line& line = lines[lineNo];
  const float dotProduct = line.point * line.direction;
  const float discriminant = sqr(dotProduct) + sqr(radius) - absSq(line.point);

  if (discriminant < 0.0f) {
    // The maximum-speed circle lies wholly outside line lineNo.
    return false;
  }

  const float sqrtDiscriminant = std::sqrt(discriminant);
  float tLeft = -dotProduct - sqrtDiscriminant;
  float tRight = -dotProduct + sqrtDiscriminant;

  for (size_t i = 0; i < lineNo; ++i) {
    const float denominator = det(line.direction, lines[i].direction);
    const float numerator = det(lines[i].direction, line.point - lines[i].point);

    if (std::fabs(denominator) <= kEpsilon) {
      // Lines lineNo and i are (almost) parallel.
      if (numerator < 0.0f) {
        return false;
      }
      continue;
    }

    const float t = numerator / denominator;

    if (denominator >= 0.0f) {
      // Line i bounds line lineNo on the right.
      tRight = std::min(tRight, t);
    } else {
      // Line i bounds line lineNo on the left.
      tLeft = std::max(tLeft, t);
    }

    if (tLeft > tRight) {
      return false;
    }
  }

  if (directionOpt) {
    // Furthest along the direction: one end of the interval.
    if (optVelocity * line.direction > 0.0f) {
      result = line.point + tRight * line.direction;
    } else {
      result = line.point + tLeft * line.direction;
    }
    return true;
  }

  // Closest to the optimal velocity: its projection, clamped to the interval.
  const float t = line.direction * (optVelocity - line.point);
  if (t < tLeft) {
    result = line.point + tLeft * line.direction;
  } else if (t > tRight) {
    result = line.point + tRight * line.direction;
  } else {
    result = line.point + t * line.direction;
  }
  return true;
}

inline size_t linearProgram2(const std::vector<Line>& lines, float radius, const Vector2& optVelocity,
                             bool directionOpt, Vector2& result) {
  if (directionOpt) {
    // The optimisation velocity is a unit vector here.
    result = optVelocity * radius;
  } else if (absSq(optVelocity) > sqr(radius)) {
    // Closest point, optimal velocity outside the circle.
    result = normalize(optVelocity) * radius;
  } else {
    // Closest point, optimal velocity inside the circle.
    result = optVelocity;
  }

  for (size_t i = 0; i < lines.size(); ++i) {
    if (det(lines[i].direction, lines[i].point - result) > 0.0f) {
      // The result breaks line i: the new optimum lies on it.
      const Vector2 tempResult = result;
      if (!linearProgram1(lines, i, radius, optVelocity, directionOpt, result)) {
        result = tempResult;
        return i;
      }
    }
  }

  return lines.size();
}

void linearProgram3(const std::vector<Line>& lines, size_t numObstLines, size_t beginLine, float radius,
                    Vector2& result, std::vector<Line>& projLines);

}  // namespace RVO
