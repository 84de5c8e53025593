#pragma once
// One triangle of the navigation mesh, and the state the triangle road search
// keeps per triangle (in the map's own list, beside the mesh).
#include <cstdint>

#include "engine/base/Vec2.h"

struct TriangleSearchNode {
  // The search that last touched the triangle: for any other, the fields
  // below hold their fresh values (neither open nor closed, no parent, costs 0).
  uint32_t search = 0;
  uint8_t open = 0;
  uint8_t closed = 0;
  int8_t parentEdge = -1;  // the parent's edge toward this triangle
  int32_t index = 0;  // position in the mesh's triangle list; survives searches
  int32_t g = 0;
  int32_t f = 0;
  int32_t parent = -1;  // predecessor on the best known road (its index)
  // Where the road enters the triangle: the point its parent's road leaves
  // toward it (the start's own point for the start).
  engine::Vec2 entry;
};

struct NavTriangle {
  // Vertex i: its identity (shared by the triangles around it) and position.
  int vertexId[3] = {0, 0, 0};
  engine::Vec2 point[3];
  // Across the edge opposite vertex i; null on a region boundary.
  NavTriangle* neighbor[3] = {nullptr, nullptr, nullptr};
  // The edge opposite vertex i lies on a region outline or hole boundary.
  bool constrained[3] = {false, false, false};
  // Fixed measures the search reads, taken when the mesh is built: the length
  // of the edge opposite vertex i, and the distance from the vertex opposite
  // the first constrained edge to that edge (infinite without one).
  float edgeLength[3] = {0, 0, 0};
  double wallClearance = 0;
};
