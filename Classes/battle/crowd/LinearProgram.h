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
#include <cstddef>
#include <vector>

#include "battle/crowd/Line.h"

namespace RVO {

bool linearProgram1(const std::vector<Line>& lines, size_t lineNo, float radius, const Vector2& optVelocity,
                    bool directionOpt, Vector2& result);
size_t linearProgram2(const std::vector<Line>& lines, float radius, const Vector2& optVelocity, bool directionOpt,
                      Vector2& result);
void linearProgram3(const std::vector<Line>& lines, size_t numObstLines, size_t beginLine, float radius,
                    Vector2& result, std::vector<Line>& projLines);

}  // namespace RVO
