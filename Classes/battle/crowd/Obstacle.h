#pragma once
// One vertex of an obstacle polygon, linked to its neighbours in a ring; the
// edge of a vertex runs from it to the next one. A polygon is switched off as a
// whole (a building that is gone) and then ignored wherever it is still listed.
#include <cstdint>

#include "battle/crowd/Vector2.h"

namespace RVO {

struct Obstacle {
  bool isConvex = false;
  Obstacle* next = nullptr;
  Vector2 point;
  Obstacle* prev = nullptr;
  Vector2 unitDir;  // toward the next vertex
  uint32_t id = 0;  // index in the simulator's obstacle list
  bool active = true;
};

}  // namespace RVO
