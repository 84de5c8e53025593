#pragma once
// Polygons of integer map points: the map file's obstacles, building
// footprints and the walkable outline.
#include <vector>

struct MapIntPoint {
  int x = 0;
  int y = 0;
  bool operator==(const MapIntPoint& other) const { return x == other.x && y == other.y; }
};

using MapPolygon = std::vector<MapIntPoint>;
