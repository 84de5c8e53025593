#pragma once
// The triangle road search of the navigation mesh (MapManager::findRoad),
// split into what every search reads and what one search writes:
// - RoadSearchMesh, the mesh as the search reads it: neighbours by index,
//   edge lengths, wall clearance, the portal candidates of each edge and the
//   portal toward each neighbour. Built with the mesh and only read until the
//   next rebuild, so searches on several threads share it.
// - RoadSearch, one search's state: the nodes and the funnel's links by
//   triangle index under a stamp per search (a new search starts without
//   clearing anything), the open heap and the touched list. One per thread,
//   reused by every search of that thread.
// A search reads nothing but the mesh and its question, so the same question
// gives the same road on any thread, in any RoadSearch.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/map/NavTriangle.h"
#include "battle/map/SearchHeap.h"
#include "engine/base/Vec2.h"

struct RoadSearchMesh {
  // What the search reads of a triangle; `through[i]` is the neighbour across
  // edge i, -1 where the edge is constrained or has none.
  struct Triangle {
    int32_t through[3];
    float edgeLength[3];
    double wallClearance;
  };
  // The five portal candidates of each edge (from the edge's second end to its
  // first in quarters), as the search reads them: x and y apart, two cache
  // lines a triangle.
  struct alignas(64) Lanes {
    float x[3][5];
    float y[3][5];
  };
  // The portal toward the neighbour across an edge, as the funnel reads it
  // before shrinking it by the soldier's radius: the edge as the neighbour
  // names it shared (MapManager::sharedEdge), from a to b, and the unit vector
  // along it from b to a. Not `measured` where sharedEdge finds no such edge.
  struct Portal {
    engine::Vec2 a;
    engine::Vec2 b;
    engine::Vec2 unit;
    bool measured = false;
  };

  // Takes the measures of the mesh's triangles (their edge lengths and wall
  // clearance, kept on the triangles too) and the search's copy of them.
  void build(std::vector<NavTriangle>& meshTriangles);
  void clear();
  size_t size() const { return triangles.size(); }

  const std::vector<NavTriangle>* mesh = nullptr;
  std::vector<Triangle> triangles;
  std::vector<Lanes> lanes;
  std::vector<Portal> portals;  // [3 * triangle + edge]
};

class alignas(64) RoadSearch {
 public:
  // Fresh state for a mesh of `triangles` triangles.
  void reset(size_t triangles);
  size_t size() const { return nodes_.size(); }

  // The road from triangle `start` (holding a) to `goal` (holding b) as
  // MapManager::findRoad answers it, its first point `from`: 0 full road,
  // 1 partial road, -2 none.
  int search(const RoadSearchMesh& mesh, std::vector<engine::Vec2>& path, int32_t start, int32_t goal,
             const engine::Vec2& from, const engine::Vec2& a, const engine::Vec2& b, float radius, bool exactOnly);

 private:
  // The open list's order (MapManager::triCompare) as the heap's key: f and
  // the index in one integer, the high half ordering first, the low half (the
  // index read as unsigned) breaking ties; the smaller sorts later.
  struct Order {
    using Key = int64_t;
    static Key key(const TriangleSearchNode* t) {
      return int64_t{t->f} * (int64_t{1} << 32) + static_cast<uint32_t>(t->index);
    }
    static bool sortsAfter(Key a, Key b) { return a < b; }
    static bool isOpen(const TriangleSearchNode* t) { return t->open != 0; }
    static int compare(const TriangleSearchNode* a, const TriangleSearchNode* b);
  };
  // The funnel's link from a triangle of the road's chain to its child on
  // the chain, with the portal between them shrunk at both ends.
  struct Link {
    uint32_t search = 0;
    int32_t next = -1;
    engine::Vec2 portalA;
    engine::Vec2 portalB;
  };

  // The triangle's node, made fresh when an earlier search left it.
  inline TriangleSearchNode& node(int32_t index);
  inline void expand(const RoadSearchMesh& mesh, int32_t current, int32_t start, const engine::Vec2& b, float d);
  inline TriangleSearchNode* takeBestOpen();
  int finishPartialRoad(const RoadSearchMesh& mesh, std::vector<engine::Vec2>& path, int32_t start,
                        const engine::Vec2& from, const engine::Vec2& a, const engine::Vec2& b, float radius,
                        bool exactOnly);
  // The funnel over the chain of parents from `goalTriangle` back to `startTriangle`.
  void makeRoad(const RoadSearchMesh& mesh, std::vector<engine::Vec2>& path, int32_t goalTriangle,
                const engine::Vec2& goalPoint, int32_t startTriangle, const engine::Vec2& startPoint, float radius);

  std::vector<TriangleSearchNode> nodes_;
  std::vector<Link> links_;
  uint32_t stamp_ = 0;
  SearchHeap<TriangleSearchNode, Order> open_;
  std::vector<TriangleSearchNode*> touched_;
};
