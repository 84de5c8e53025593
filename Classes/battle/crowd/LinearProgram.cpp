#include "battle/crowd/LinearProgram.h"

#include <cmath>

namespace RVO {

void linearProgram3(const std::vector<Line>& lines, size_t numObstLines, size_t beginLine, float radius,
                    Vector2& result, std::vector<Line>& projLines) {
  float distance = 0.0f;
  // Every search keeps the obstacle lines first: copied once, the bisectors
  // after them replaced for each search.
  projLines.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(numObstLines));

  for (size_t i = beginLine; i < lines.size(); ++i) {
    // (Not "<= distance": a line that gives NaN, from degenerate geometry,
    // is not searched and cannot spoil the result.)
    if (!(det(lines[i].direction, lines[i].point - result) > distance)) {
      continue;
    }
    // The result breaks line i by more than the least violation found so far:
    // search along the bisectors of line i with the agent lines before it,
    // keeping the obstacle lines hard.
    projLines.resize(numObstLines);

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
      // Written field by field in place (a copy of the line built on the
      // stack stalls on reloading it whole).
      projLines.emplace_back();
      projLines.back().point = line.point;
      projLines.back().direction = line.direction;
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
