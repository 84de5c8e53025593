#pragma once
// A headless battle on the navigation mesh: a 40 × 40 map with two obstacles,
// building footprints of irregular shapes placed every half second and the oldest
// removed, so the mesh is rebuilt (polygon union, constrained triangulation,
// and the narrower retry where the union leaves crossing slivers), and walkers
// that plan roads over the mesh (triangle road search, portal points) and walk
// them in 25 ms frames. The hash of every think tick covers the mesh, the roads
// and the walkers, so two builds compare the map's own arithmetic and the
// polygon library's results it depends on.
#include <cstdint>
#include <vector>

#include "ScriptedBattle.h"

struct MapBattleCoverage {
  int rebuilds = 0;          // mesh rebuilds after a placement or removal
  int narrowedRegions = 0;   // regions that took the narrower retry
  int roads = 0;             // roads planned
  int partialRoads = 0;      // of them, toward the reachable point nearest the goal
};

class MapBattle {
 public:
  static std::vector<TickHash> run(int32_t battleMilliseconds, MapBattleCoverage* coverage = nullptr);
};
