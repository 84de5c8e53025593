#pragma once
// One walkable region of the navigation mesh: its outline and holes as they
// were triangulated, and the range of the mesh's triangles it produced.
#include <vector>

struct WalkRegion {
  struct Point {
    double x = 0;
    double y = 0;
  };

  std::vector<Point> outline;
  std::vector<std::vector<Point>> holes;
  int firstTriangle = 0;
  int triangleCount = 0;
  bool triangulated = false;  // false when the triangulation refused the input
  // Points by which the ground was narrowed before it triangulated (0: as it
  // came from the union; see MapManager::updateTriangles).
  int narrowedBy = 0;
};
