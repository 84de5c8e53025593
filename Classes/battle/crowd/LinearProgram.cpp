#include "battle/crowd/LinearProgram.h"

#include <algorithm>
#include <cmath>

namespace RVO {

bool linearProgram1(const std::vector<Line>& lines, size_t lineNo, float radius, const Vector2& optVelocity,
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

size_t linearProgram2(const std::vector<Line>& lines, float radius, const Vector2& optVelocity, bool directionOpt,
                      Vector2& result) {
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
                    Vector2& result, std::vector<Line>& projLines) {
  float distance = 0.0f;

  for (size_t i = beginLine; i < lines.size(); ++i) {
    if (det(lines[i].direction, lines[i].point - result) <= distance) {
      continue;
    }
    // The result breaks line i by more than the least violation found so far:
    // search along the bisectors of line i with the agent lines before it,
    // keeping the obstacle lines hard.
    projLines.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(numObstLines));

    for (size_t j = numObstLines; j < i; ++j) {
      Line line;
      const float determinant = det(lines[i].direction, lines[j].direction);

      if (std::fabs(determinant) <= kEpsilon) {
        // Lines i and j are parallel.
        if (lines[i].direction * lines[j].direction > 0.0f) {
          // Same direction: line j adds nothing.
          continue;
        }
        // Opposite directions: the bisector runs midway.
        line.point = 0.5f * (lines[i].point + lines[j].point);
      } else {
        line.point = lines[i].point +
                     (det(lines[j].direction, lines[i].point - lines[j].point) / determinant) * lines[i].direction;
      }

      line.direction = normalize(lines[j].direction - lines[i].direction);
      projLines.push_back(line);
    }

    const Vector2 tempResult = result;
    if (linearProgram2(projLines, radius, Vector2(-lines[i].direction.y, lines[i].direction.x), true, result) <
        projLines.size()) {
      // Cannot happen in exact arithmetic (the result was feasible for these
      // lines); with rounding, the previous result is kept.
      result = tempResult;
    }

    distance = det(lines[i].direction, lines[i].point - result);
  }
}

}  // namespace RVO
