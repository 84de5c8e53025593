#pragma once
// A directed line of velocity space; the velocities allowed by it lie on its
// left (det(direction, point - v) <= 0).
#include "battle/crowd/Vector2.h"

namespace RVO {

struct Line {
  Vector2 point;
  Vector2 direction;
};

}  // namespace RVO
