// The two road searches of MapManager.
//
// `findRoad` runs A* over the navigation mesh and smooths the triangle chain
// with a funnel through portals shrunk by the soldier's radius. Results:
//   0 full road; 1 partial road toward the reachable point nearest the goal;
//  −1 no triangle or standable tile for start or goal; −2 goal not reachable
//     (partial roads forbidden, or too little of the mesh reached).
//
// `findRoadPassAgent` runs A* over the tiles within 20 tiles of the start,
// letting the soldier pass friendly units that can move. Results: −2 start
// and goal more than 20 tiles apart; −1 no standable tile near one of them;
// 0 otherwise (the road may be empty).
//
// The mesh search keeps its state in flat lists by triangle index (nodes, and
// the funnel's links) under a stamp per search, so a new search starts without
// clearing anything; it reads the mesh through a compact copy made with the
// mesh (neighbours by index, edge lengths, wall clearance, the portals toward
// each neighbour). The tile search keeps its state in the tiles it touches and
// clears only those before returning, and asks each tile of its window whether
// it can be passed at most once. Their open lists are binary heaps ordered by
// total orders (the last key is unique per element), so the heap's top is
// exactly the element that sorting the whole list and taking its end would
// give. Start and goal triangles are found through the mesh's grid, which
// answers the first triangle of the list holding the point, as a scan would.
// Nothing is allocated per search once the lists have grown to the mesh.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

#include "battle/map/MapManager.h"
#include "battle/map/MapUnit.h"
#include "foundation/LogicMath.h"

namespace {

float length(const engine::Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The candidate ending the run of falling costs (entry distance plus goal
// distance): the walk from the first stops before the first candidate that
// costs no less than the one before it.
int fallingRun(const int32_t (&e)[5], const int32_t (&g)[5]) {
  int64_t cost[5];
  for (int c = 0; c < 5; ++c) cost[c] = int64_t(e[c]) + g[c];
  const int falls1 = cost[1] < cost[0];
  const int falls2 = falls1 & (cost[2] < cost[1]);
  const int falls3 = falls2 & (cost[3] < cost[2]);
  const int falls4 = falls3 & (cost[4] < cost[3]);
  return falls1 + falls2 + falls3 + falls4;
}

// The distances, truncated to integers, of the five portal candidates
// to the entry point (e) and to the goal (g), all ten at once, and the one
// the walk chooses (fallingRun). Each lane does the scalar's IEEE steps
// (difference, squares, sum, square root) in float32 without contraction, so
// it gives the scalar's bits; a distance the plain truncation cannot take
// (NaN, 2^31 and above) goes through the saturating conversion. Scalar where
// no vector unit rounds as the scalar one does. With every distance below
// 2^30 the costs are exact in 32 bits and the walk is taken in the lanes too.
int measureCandidates(const float (&cx)[5], const float (&cy)[5], const engine::Vec2& entry,
                      const engine::Vec2& goal, int32_t (&e)[5], int32_t (&g)[5]) {
  // Lanes: e of 0..3, g of 0..3, then e, g, e, g of 4.
  alignas(16) float distance[12];
  alignas(16) int32_t truncated[12];
  bool plain = true;
#if defined(__SSE2__)
  const __m128 limit = _mm_set1_ps(2147483648.0f);
  const __m128 smallLimit = _mm_set1_ps(1073741824.0f);
  bool small = true;
  const __m128 x = _mm_loadu_ps(cx), y = _mm_loadu_ps(cy);
  const __m128 lastX = _mm_set1_ps(cx[4]), lastY = _mm_set1_ps(cy[4]);
  const __m128 fromX[3] = {x, x, lastX}, fromY[3] = {y, y, lastY};
  const __m128 toX[3] = {_mm_set1_ps(entry.x), _mm_set1_ps(goal.x), _mm_setr_ps(entry.x, goal.x, entry.x, goal.x)};
  const __m128 toY[3] = {_mm_set1_ps(entry.y), _mm_set1_ps(goal.y), _mm_setr_ps(entry.y, goal.y, entry.y, goal.y)};
  __m128i lanes[3];
  for (int k = 0; k < 3; ++k) {
    const __m128 dx = _mm_sub_ps(fromX[k], toX[k]), dy = _mm_sub_ps(fromY[k], toY[k]);
    const __m128 d = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)));
    _mm_store_ps(distance + 4 * k, d);
    plain = plain && _mm_movemask_ps(_mm_cmplt_ps(d, limit)) == 0xf;  // false for NaN
    small = small && _mm_movemask_ps(_mm_cmplt_ps(d, smallLimit)) == 0xf;
    lanes[k] = _mm_cvttps_epi32(d);
    _mm_store_si128(reinterpret_cast<__m128i*>(truncated + 4 * k), lanes[k]);
  }
  if (small) {
    for (int k = 0; k < 4; ++k) {
      e[k] = truncated[k];
      g[k] = truncated[4 + k];
    }
    e[4] = truncated[8];
    g[4] = truncated[9];
    // Costs 0..3 in the lanes, cost 4 in the first; then each next cost
    // against its predecessor: bit k says cost k + 1 falls below cost k.
    const __m128i cost = _mm_add_epi32(lanes[0], lanes[1]);
    const __m128i last = _mm_add_epi32(lanes[2], _mm_srli_si128(lanes[2], 4));
    const __m128i following = _mm_or_si128(_mm_srli_si128(cost, 4), _mm_slli_si128(last, 12));
    const int falls = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(following, cost)));
    return __builtin_ctz(~static_cast<unsigned>(falls));  // the run of falls from the first
  }
#elif defined(__aarch64__)
  const float32x4_t limit = vdupq_n_f32(2147483648.0f);
  alignas(16) const float lastToX[4] = {entry.x, goal.x, entry.x, goal.x};
  alignas(16) const float lastToY[4] = {entry.y, goal.y, entry.y, goal.y};
  const float32x4_t fromX[3] = {vld1q_f32(cx), vld1q_f32(cx), vdupq_n_f32(cx[4])};
  const float32x4_t fromY[3] = {vld1q_f32(cy), vld1q_f32(cy), vdupq_n_f32(cy[4])};
  const float32x4_t toX[3] = {vdupq_n_f32(entry.x), vdupq_n_f32(goal.x), vld1q_f32(lastToX)};
  const float32x4_t toY[3] = {vdupq_n_f32(entry.y), vdupq_n_f32(goal.y), vld1q_f32(lastToY)};
  for (int k = 0; k < 3; ++k) {
    const float32x4_t dx = vsubq_f32(fromX[k], toX[k]), dy = vsubq_f32(fromY[k], toY[k]);
    const float32x4_t d = vsqrtq_f32(vaddq_f32(vmulq_f32(dx, dx), vmulq_f32(dy, dy)));
    vst1q_f32(distance + 4 * k, d);
    plain = plain && vminvq_u32(vcltq_f32(d, limit)) != 0;  // false for NaN
    vst1q_s32(truncated + 4 * k, vcvtq_s32_f32(d));
  }
#else
  engine::Vec2 c[5];
  for (int k = 0; k < 5; ++k) c[k] = engine::Vec2(cx[k], cy[k]);
  const engine::Vec2 from[12] = {c[0], c[1], c[2], c[3], c[0], c[1], c[2], c[3], c[4], c[4], c[4], c[4]};
  const engine::Vec2 to[12] = {entry, entry, entry, entry, goal, goal, goal, goal, entry, goal, entry, goal};
  for (int k = 0; k < 12; ++k) distance[k] = length(from[k] - to[k]);
  plain = false;
#endif
  if (!plain) {
    for (int k = 0; k < 12; ++k) truncated[k] = logicmath::toInt(distance[k]);
  }
  for (int k = 0; k < 4; ++k) {
    e[k] = truncated[k];
    g[k] = truncated[4 + k];
  }
  e[4] = truncated[8];
  g[4] = truncated[9];
  return fallingRun(e, g);
}

int order(bool first, bool second) { return first ? -1 : (second ? 1 : 0); }

// Keys compared in turn; the first that differs decides.
template <typename T>
int descending(T a, T b) {
  return order(a > b, a < b);
}
template <typename T>
int ascending(T a, T b) {
  return order(a < b, a > b);
}

// Tile coordinates are compared as their float difference truncated to an integer.
int coordinateDescending(float a, float b) {
  const int32_t difference = logicmath::toInt(a - b);
  return order(difference > 0, difference < 0);
}

// The element at `rank` (0-based) of the list ordered by `before`, a total
// order; found by repeated minimum scans, which is cheap for the small ranks used.
template <typename T, typename Compare>
T elementAtRank(const std::vector<T>& list, size_t rank, Compare compare) {
  assert(rank < list.size());
  T chosen = nullptr;
  T floor = nullptr;  // everything up to this one is already ranked
  for (size_t r = 0; r <= rank; ++r) {
    chosen = nullptr;
    for (T item : list) {
      if (floor != nullptr && compare(floor, item) >= 0) continue;
      if (chosen == nullptr || compare(item, chosen) < 0) chosen = item;
    }
    floor = chosen;
  }
  return chosen;
}

// The unit vector from b to a of the funnel's portal a-b between a triangle
// and its parent (zero for a portal without length), before the soldier's
// radius shrinks it.
engine::Vec2 portalUnit(const engine::Vec2& a, const engine::Vec2& b) {
  const engine::Vec2 edge = a - b;
  const float edgeLength = length(edge);
  return edgeLength > 0 ? edge * (1.0f / edgeLength) : engine::Vec2();
}

}  // namespace

int MapManager::triCompare(const TriangleSearchNode* a, const TriangleSearchNode* b) {
  if (const int byF = descending(a->f, b->f)) return byF;
  return descending(a->index, b->index);
}

int MapManager::triNearest(const TriangleSearchNode* a, const TriangleSearchNode* b) {
  const int64_t estimateA = int64_t(a->f) - a->g, estimateB = int64_t(b->f) - b->g;
  if (const int byEstimate = ascending(estimateA, estimateB)) return byEstimate;
  if (const int byG = descending(a->g, b->g)) return byG;
  return descending(a->index, b->index);
}

int MapManager::tileDataCompare(const TileData* a, const TileData* b) {
  if (const int byF = descending(a->f, b->f)) return byF;
  if (const int byG = ascending(a->g, b->g)) return byG;
  if (const int byY = coordinateDescending(a->tileY, b->tileY)) return byY;
  return coordinateDescending(a->tileX, b->tileX);
}

int MapManager::tileDataNearest(const TileData* a, const TileData* b) {
  const int64_t estimateA = int64_t(a->f) - a->g, estimateB = int64_t(b->f) - b->g;
  if (const int byEstimate = ascending(estimateA, estimateB)) return byEstimate;
  if (const int byG = descending(a->g, b->g)) return byG;
  if (const int byY = coordinateDescending(a->tileY, b->tileY)) return byY;
  return coordinateDescending(a->tileX, b->tileX);
}

// Tile coordinates are whole numbers within the grid, so their truncated
// difference orders them as the numbers themselves do.
MapManager::TileOrder::Key MapManager::TileOrder::key(const TileData* t) {
  const int64_t reversedG = int64_t{std::numeric_limits<int32_t>::max()} - t->g;
  const int32_t y = static_cast<int32_t>(t->tileY), x = static_cast<int32_t>(t->tileX);
  return {int64_t{t->f} * (int64_t{1} << 32) + reversedG, y * (kMaxTilesPerSide + 1) + x};
}

// ---------------------------------------------------------------------------
// Triangle search

void MapManager::prepareTriangleSearch() {
  searchTriangles.resize(triangles.size());
  searchLanes.resize(triangles.size());
  searchPortals.assign(3 * triangles.size(), SearchPortal());
  for (size_t k = 0; k < triangles.size(); ++k) {
    NavTriangle& t = triangles[k];
    for (int i = 0; i < 3; ++i) t.edgeLength[i] = length(t.point[(i + 1) % 3] - t.point[(i + 2) % 3]);
    t.wallClearance = std::numeric_limits<double>::infinity();
    for (int w = 0; w < 3; ++w) {
      if (!t.constrained[w]) continue;
      t.wallClearance = pointToEdgeDistance(t.point[(w + 1) % 3], t.point[(w + 2) % 3], t.point[w], nullptr);
      break;
    }
    SearchTriangle& s = searchTriangles[k];
    SearchLanes& lanes = searchLanes[k];
    for (int i = 0; i < 3; ++i) {
      // Portal candidates: from B toward A in quarters.
      const engine::Vec2& edgeA = t.point[(i + 1) % 3];
      const engine::Vec2& edgeB = t.point[(i + 2) % 3];
      const engine::Vec2 step = (edgeA - edgeB) * 0.25f;
      const engine::Vec2 candidates[5] = {edgeB, edgeB + step, edgeB + step * 2, edgeB + step * 3, edgeA};
      for (int c = 0; c < 5; ++c) {
        lanes.x[i][c] = candidates[c].x;
        lanes.y[i][c] = candidates[c].y;
      }
      const bool through = !t.constrained[i] && t.neighbor[i] != nullptr;
      s.through[i] = through ? static_cast<int32_t>(t.neighbor[i] - triangles.data()) : -1;
      s.edgeLength[i] = t.edgeLength[i];
      if (!through) continue;
      SearchPortal& portal = searchPortals[3 * k + static_cast<size_t>(i)];
      portal.measured = sharedEdge(*t.neighbor[i], t, portal.a, portal.b);
      if (portal.measured) portal.unit = portalUnit(portal.a, portal.b);
    }
    s.wallClearance = t.wallClearance;
  }
  searchNodes.assign(triangles.size(), TriangleSearchNode());
  for (size_t k = 0; k < searchNodes.size(); ++k) searchNodes[k].index = static_cast<int32_t>(k);
  roadLinks.assign(triangles.size(), RoadLink());
  searchStamp = 0;
  triangleLocator.build(triangles);
}

NavTriangle* MapManager::findContainingTriangle(const engine::Vec2& p) {
  const int32_t index = triangleLocator.locate(p);
  return index < 0 ? nullptr : &triangles[static_cast<size_t>(index)];
}

bool MapManager::moveToStandableCentre(engine::Vec2& point, const MapUnit* soldier) const {
  const engine::Vec2 tile = pointToTile(point);
  const int x = logicmath::toInt(std::floor(tile.x)), y = logicmath::toInt(std::floor(tile.y));
  if (canStand(x, y, soldier, 0)) return true;
  const TileData* found = findCanStandTile(engine::Vec2(static_cast<float>(x), static_cast<float>(y)), soldier, 0);
  if (found == nullptr) return false;
  point = tileCenter(static_cast<int>(found->tileX), static_cast<int>(found->tileY));
  return true;
}

int MapManager::findRoad(std::vector<engine::Vec2>& path, const engine::Vec2& from, const engine::Vec2& to,
                         const MapUnit* soldier, bool exactOnly) {
  path.clear();
  const float radius = soldier != nullptr ? soldier->getAgentRadius() : 0.0f;
  const RoadCache::Question question(from, to, radius, exactOnly);
  int kept = 0;
  if (roadCache.find(question, path, &kept)) return kept;
  engine::Vec2 a = from, b = to;
  NavTriangle* start = findContainingTriangle(a);
  NavTriangle* goal = findContainingTriangle(b);
  if (start == nullptr || goal == nullptr) {
    // Moved to standable tiles, the road depends on the tiles' occupancy: not kept.
    if (!moveToStandableCentre(a, soldier) || !moveToStandableCentre(b, soldier)) return -1;
    start = findContainingTriangle(a);
    goal = findContainingTriangle(b);
    if (start == nullptr || goal == nullptr) return -1;
    return searchRoad(path, start, goal, from, a, b, radius, exactOnly);
  }
  const int result = searchRoad(path, start, goal, from, a, b, radius, exactOnly);
  roadCache.keep(question, path, result);
  return result;
}

inline TriangleSearchNode& MapManager::searchNode(int32_t index) {
  TriangleSearchNode& node = searchNodes[static_cast<size_t>(index)];
  if (node.search != searchStamp) {
    node.search = searchStamp;
    node.open = node.closed = 0;
    node.g = node.f = 0;
    node.parent = -1;
    node.parentEdge = -1;
    node.entry = engine::Vec2();
  }
  return node;
}

int MapManager::searchRoad(std::vector<engine::Vec2>& path, NavTriangle* start, NavTriangle* goal,
                           const engine::Vec2& from, const engine::Vec2& a, const engine::Vec2& b, float radius,
                           bool exactOnly) {
  if (start == goal) {
    path.push_back(a);
    path.push_back(b);
    return 0;
  }

  // A new stamp makes every node and link fresh; when the stamps run out
  // they all start again from 0.
  if (++searchStamp == 0) {
    for (TriangleSearchNode& node : searchNodes) node.search = 0;
    for (RoadLink& link : roadLinks) link.search = 0;
    searchStamp = 1;
  }
  const float d = 2 * radius;
  const int32_t startIndex = static_cast<int32_t>(start - triangles.data());
  const int32_t goalIndex = static_cast<int32_t>(goal - triangles.data());
  triangleOpen.clear();
  triangleTouched.clear();
  TriangleSearchNode& first = searchNode(startIndex);
  first.entry = a;
  triangleTouched.push_back(&first);
  int32_t current = startIndex;
  for (;;) {
    expandTriangle(current, startIndex, a, b, d);
    const TriangleSearchNode* best = takeBestOpenTriangle();
    if (best == nullptr) break;
    current = best->index;
    if (current == goalIndex) {
      makeRoad(path, goalIndex, b, startIndex, a, radius);
      if (!path.empty() && path.front() != from) path.front() = from;
      return 0;
    }
  }
  return finishPartialRoad(path, startIndex, from, a, b, radius, exactOnly);
}

inline void MapManager::expandTriangle(int32_t current, int32_t start, const engine::Vec2& a,
                                       const engine::Vec2& b, float d) {
  (void)a;  // the start's node holds it as its entry
  TriangleSearchNode& state = searchNodes[static_cast<size_t>(current)];
  const SearchTriangle& triangle = searchTriangles[static_cast<size_t>(current)];
  const SearchLanes& lanes = searchLanes[static_cast<size_t>(current)];
  state.closed = 1;
  const bool fromStart = current == start;

  // A triangle too thin along its first wall cannot be crossed (the start excepted).
  if (state.parent >= 0 && d > triangle.wallClearance) return;
  // The road enters this triangle where its parent's road point toward it lies.
  const engine::Vec2 entry = state.entry;

  for (int i = 0; i < 3; ++i) {
    const int32_t neighbor = triangle.through[i];
    if (neighbor < 0) continue;
    if (!fromStart && d > triangle.edgeLength[i]) continue;  // the opening is narrower than the unit
    TriangleSearchNode& next = searchNode(neighbor);
    if (next.closed) continue;
    // Portal point: walk from B toward A in quarters while the cost falls.
    const float(&candidateX)[5] = lanes.x[i];
    const float(&candidateY)[5] = lanes.y[i];
    // The chosen candidate ends the run of falling costs.
    int32_t toEntry[5], toGoal[5];
    const int chosen = measureCandidates(candidateX, candidateY, entry, b, toEntry, toGoal);
    const engine::Vec2 road(candidateX[chosen], candidateY[chosen]);
    const int32_t dE = toEntry[chosen], dG = toGoal[chosen];

    if (!next.open) {
      next.g = state.g + dE;
      next.parent = current;
      next.parentEdge = static_cast<int8_t>(i);
      next.f = next.g + dG;
      next.open = 1;
      triangleOpen.push(&next);
      triangleTouched.push_back(&next);
    } else if (state.g + dE < next.g) {
      next.parent = current;
      next.parentEdge = static_cast<int8_t>(i);
      next.g = state.g + dE;
      next.f = next.g + dG;
      triangleOpen.push(&next);
    }
    // The road point toward a neighbour is the latest one found, also when
    // the neighbour lies across two edges of this triangle.
    if (next.parent == current) next.entry = road;
  }
}

inline TriangleSearchNode* MapManager::takeBestOpenTriangle() {
  TriangleSearchNode* chosen = triangleOpen.pop();
  if (chosen != nullptr) chosen->open = 0;
  return chosen;
}

// No road to the goal: head for the point nearest the goal on the boundary of
// the third-nearest triangle reached, unless only exact roads are wanted.
int MapManager::finishPartialRoad(std::vector<engine::Vec2>& path, int32_t start, const engine::Vec2& from,
                                  const engine::Vec2& a, const engine::Vec2& b, float radius, bool exactOnly) {
  if (exactOnly || triangleTouched.size() <= 2) return -2;
  const int32_t target = elementAtRank(triangleTouched, 2, triNearest)->index;
  const NavTriangle& t = triangles[static_cast<size_t>(target)];
  engine::Vec2 best;
  float bestDistance = 0;
  bool any = false;
  for (int e = 0; e < 3; ++e) {
    const engine::Vec2& p0 = t.point[e];
    const engine::Vec2& p1 = t.point[(e + 1) % 3];
    for (int q = 1; q <= 4; ++q) {
      const engine::Vec2 sample = p0 + (p1 - p0) * (q * 0.25f);
      const engine::Vec2 offset = sample - b;
      const float distance = offset.x * offset.x + offset.y * offset.y;
      if (!any || distance < bestDistance) {  // the first of equals, as a stable sort keeps it
        best = sample;
        bestDistance = distance;
        any = true;
      }
    }
  }
  makeRoad(path, target, best, start, a, radius);
  if (!path.empty() && path.front() != from) path.front() = from;
  return 1;
}

void MapManager::makeRoad(std::vector<engine::Vec2>& path, int32_t goalTriangle, const engine::Vec2& goalPoint,
                          int32_t startTriangle, const engine::Vec2& startPoint, float radius) {
  // A triangle's link as this search left it; fresh (no child, portal ends at
  // the origin) when the funnel has not passed it yet.
  const auto linkOf = [this](int32_t index) -> RoadLink {
    const RoadLink& link = roadLinks[static_cast<size_t>(index)];
    return link.search == searchStamp ? link : RoadLink();
  };
  const size_t firstPoint = path.size();
  engine::Vec2 apex = goalPoint;
  path.push_back(apex);
  engine::Vec2 left, right, portalA, portalB;
  int32_t t = goalTriangle;
  bool first = true;
  // Each step moves one triangle toward the start or restarts after a corner;
  // a chain of n triangles needs far fewer than this many.
  size_t budget = 8 * triangles.size() + 64;
  bool appendStart = true;
  while (budget-- > 0) {
    // The portal between t and its parent, shrunk at both ends; measured once
    // per link, as the funnel passes a link again after each corner.
    const int32_t parent = searchNodes[static_cast<size_t>(t)].parent;
    if (parent >= 0 && t != startTriangle) {
      RoadLink& link = roadLinks[static_cast<size_t>(parent)];
      if (link.search == searchStamp && link.next == t) {
        portalA = link.portalA;
        portalB = link.portalB;
      } else {
        // Measured with the mesh, unless the two share all their vertices.
        const size_t edge = static_cast<size_t>(searchNodes[static_cast<size_t>(t)].parentEdge);
        const SearchPortal& measured = searchPortals[3 * static_cast<size_t>(parent) + edge];
        engine::Vec2 unit;
        if (measured.measured) {
          portalA = measured.a;
          portalB = measured.b;
          unit = measured.unit;
        } else {
          unit = portalUnit(portalA, portalB);
        }
        portalA = portalA - unit * (radius + 1);
        portalB = portalB + unit * (radius + 1);
        link.search = searchStamp;
        link.next = t;
        link.portalA = portalA;
        link.portalB = portalB;
      }
    } else {
      portalA = portalB = startPoint;
    }

    if (first || apex == left || apex == right) {
      t = parent;
      if (t < 0) break;
      left = portalA;
      right = portalB;
      first = false;
      continue;
    }
    if (clockwise(apex, left, portalB) == 1) {
      apex = left;  // the left side is a corner
    } else if (clockwise(apex, right, portalA) == -1) {
      apex = right;  // the right side is a corner
    } else {
      if (parent < 0) break;
      if (clockwise(apex, left, portalA) == -1) left = portalA;
      if (clockwise(apex, right, portalB) == 1) right = portalB;
      t = parent;
      continue;
    }
    path.push_back(apex);
    // Restart from the triangle whose portal ends at the corner.
    int32_t restart = -1;
    for (int32_t k = t; k >= 0 && budget > 0; k = linkOf(k).next, --budget) {
      const RoadLink link = linkOf(k);
      if (link.portalA == apex || link.portalB == apex) {
        restart = k;
        break;
      }
    }
    if (restart < 0) {
      appendStart = false;
      break;
    }
    t = restart;
    first = true;
  }
  if (appendStart) path.push_back(startPoint);
  std::reverse(path.begin() + static_cast<std::ptrdiff_t>(firstPoint), path.end());
}

// ---------------------------------------------------------------------------
// Tile search

int MapManager::findRoadPassAgent(std::vector<engine::Vec2>& path, const engine::Vec2& from, const engine::Vec2& to,
                                  const MapUnit* soldier, bool retried) {
  path.clear();
  const engine::Vec2 fromTile = pointToTile(from), toTile = pointToTile(to);
  int sx = logicmath::toInt(std::floor(fromTile.x)), sy = logicmath::toInt(std::floor(fromTile.y));
  int tx = logicmath::toInt(std::floor(toTile.x)), ty = logicmath::toInt(std::floor(toTile.y));
  if (std::llabs(int64_t(tx) - sx) > kPassAgentWindow || std::llabs(int64_t(ty) - sy) > kPassAgentWindow) return -2;

  engine::Vec2 startPoint = from;
  if (!canStand(sx, sy, soldier, 1)) {
    const TileData* moved = findCanStandTile(engine::Vec2(float(sx), float(sy)), soldier, 1);
    if (moved == nullptr) return -1;
    sx = static_cast<int>(moved->tileX);
    sy = static_cast<int>(moved->tileY);
    startPoint = tileCenter(sx, sy);
    path.push_back(from);
  }
  engine::Vec2 goalPoint = to;
  if (!canStand(tx, ty, soldier, 1)) {
    const TileData* moved = findCanStandTile(engine::Vec2(float(tx), float(ty)), soldier, 1);
    if (moved == nullptr) return -1;
    tx = static_cast<int>(moved->tileX);
    ty = static_cast<int>(moved->tileY);
    goalPoint = tileCenter(tx, ty);
  }
  if (sx == tx && sy == ty) {
    if (path.empty()) path.push_back(from);
    path.push_back(goalPoint);
    return 0;
  }

  TileData* start = getTileData(sx, sy);
  TileData* goal = getTileData(tx, ty);
  assert(start != nullptr && goal != nullptr);  // both passed the stand test
  start->parent = nullptr;
  constexpr int kWindowSide = 2 * kPassAgentWindow + 1;
  if (windowPassable.empty()) windowPassable.assign(kWindowSide * kWindowSide, 0);
  if (++windowStamp == (1u << 31)) {
    std::fill(windowPassable.begin(), windowPassable.end(), 0u);
    windowStamp = 1;
  }
  windowLeft = sx - kPassAgentWindow;
  windowTop = sy - kPassAgentWindow;
  tileOpen.clear();
  tileTouched.clear();
  tileTouched.push_back(start);
  TileData* current = start;
  for (;;) {
    expandTile(current, start, goal, soldier);
    current = takeBestOpenTile();
    if (current == nullptr) break;
    if (current != goal) continue;

    // The chain from the start to the goal; the road keeps its turning tiles.
    tileChain.clear();
    for (const TileData* k = goal; k != nullptr; k = k->parent) tileChain.push_back(k);
    std::reverse(tileChain.begin(), tileChain.end());
    path.push_back(startPoint);
    for (size_t k = 1; k + 1 < tileChain.size(); ++k) {
      const TileData* before = tileChain[k - 1];
      const TileData* here = tileChain[k];
      const TileData* after = tileChain[k + 1];
      const bool turns = here->tileX - before->tileX != after->tileX - here->tileX ||
                         here->tileY - before->tileY != after->tileY - here->tileY;
      if (turns) path.push_back(tileCenter(static_cast<int>(here->tileX), static_cast<int>(here->tileY)));
    }
    path.push_back(tileCenter(tx, ty));
    clearTouchedTiles();
    return 0;
  }

  if (tileTouched.size() <= 1) {
    clearTouchedTiles();
    return 0;
  }
  const TileData* nearest = elementAtRank(tileTouched, 1, tileDataNearest);
  const engine::Vec2 retryPoint = tileToPoint(engine::Vec2(nearest->tileX, nearest->tileY + 0.5f));
  clearTouchedTiles();
  if (!retried) findRoadPassAgent(path, from, retryPoint, soldier, true);
  return 0;
}

inline bool MapManager::passableInWindow(int x, int y, const MapUnit* soldier) {
  constexpr int kWindowSide = 2 * kPassAgentWindow + 1;
  uint32_t& known = windowPassable[static_cast<size_t>((x - windowLeft) * kWindowSide + (y - windowTop))];
  if ((known >> 1) != windowStamp) known = windowStamp << 1 | (canThrough(x, y, soldier, 1) ? 1u : 0u);
  return (known & 1u) != 0;
}

void MapManager::expandTile(TileData* current, const TileData* start, const TileData* goal, const MapUnit* soldier) {
  static const int kSteps[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  current->closed = 1;
  const int cx = static_cast<int>(current->tileX), cy = static_cast<int>(current->tileY);
  const int sx = static_cast<int>(start->tileX), sy = static_cast<int>(start->tileY);
  const int gx = static_cast<int>(goal->tileX), gy = static_cast<int>(goal->tileY);
  for (const auto& step : kSteps) {
    const int nx = cx + step[0], ny = cy + step[1];
    if (std::abs(nx - sx) > kPassAgentWindow || std::abs(ny - sy) > kPassAgentWindow) continue;
    TileData* n = getTileData(nx, ny);
    if (n == nullptr || n->closed) continue;
    if (!passableInWindow(nx, ny, soldier)) continue;
    const bool diagonal = step[0] != 0 && step[1] != 0;
    if (diagonal && !(passableInWindow(cx + step[0], cy, soldier) && passableInWindow(cx, cy + step[1], soldier))) continue;
    const int cost = diagonal ? 14 : 10;
    const int h = (std::abs(ny - gy) + std::abs(nx - gx)) * 10;
    if (n->open) {
      if (current->g + cost < n->g) {
        n->parent = current;
        n->g = current->g + cost;
        n->f = n->g + h;
        tileOpen.push(n);
      }
    } else {
      n->g = current->g + cost;
      n->open = 1;
      n->parent = current;
      n->f = n->g + h;
      tileOpen.push(n);
      tileTouched.push_back(n);
    }
  }
}

TileData* MapManager::takeBestOpenTile() {
  TileData* chosen = tileOpen.pop();
  if (chosen != nullptr) chosen->open = 0;
  return chosen;
}

void MapManager::clearTouchedTiles() {
  for (TileData* tile : tileTouched) tile->resetPathData();
  tileTouched.clear();
  tileOpen.clear();
}
