#pragma once
// One triangle of the navigation mesh with the state the triangle path search
// keeps in it.
#include <cstdint>

#include "engine/base/Vec2.h"

struct NavTriangle;

struct TriangleSearchState {
  struct RoadPoint {
    NavTriangle* neighbor = nullptr;
    engine::Vec2 point;  // where the road leaves this triangle toward the neighbour
  };

  // What the open list and the neighbour tests read comes first.
  uint8_t open = 0;
  uint8_t closed = 0;
  int32_t index = 0;  // position in the mesh's triangle list; survives searches
  int32_t g = 0;
  int32_t f = 0;
  NavTriangle* parent = nullptr;  // predecessor on the best known road
  NavTriangle* next = nullptr;    // child on the chain being smoothed
  RoadPoint roadPoints[3];
  engine::Vec2 portalA;
  engine::Vec2 portalB;

  // Back to the state of a fresh triangle; `index` is kept.
  void clear() {
    const int32_t kept = index;
    *this = TriangleSearchState();
    index = kept;
  }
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
  TriangleSearchState state;
};
