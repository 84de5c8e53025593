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

// One polygon's vertices in the simulator's obstacle list, and its edges in
// runs of up to kEdgeRun consecutive ones, each with the box around their end
// points: the obstacle gathering skips a run whose box lies beyond an agent's
// range, none of whose edges it could take.
constexpr uint32_t kEdgeRun = 8;

struct EdgeRun {
  float minX = 0.0f;
  float minY = 0.0f;
  float maxX = 0.0f;
  float maxY = 0.0f;
};

struct ObstaclePolygon {
  uint32_t first = 0;     // index of the first vertex
  uint32_t count = 0;     // vertices, and edges
  uint32_t firstRun = 0;  // index of its first edge run
};

}  // namespace RVO
