// The triangle road search: A* over the navigation mesh, then a funnel
// through the portals of the triangle chain, shrunk by the soldier's radius.
//
// Its open list is a binary heap ordered by a total order (the last key is
// unique per triangle), so the heap's top is exactly the triangle that sorting
// the whole list and taking its end would give. Nothing is allocated per
// search once the lists have grown to the mesh.
#include "battle/map/RoadSearch.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

#include "battle/map/MapManager.h"
#include "battle/map/RankedElement.h"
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


// The unit vector from b to a of the funnel's portal a-b between a triangle
// and its parent (zero for a portal without length), before the soldier's
// radius shrinks it.
engine::Vec2 portalUnit(const engine::Vec2& a, const engine::Vec2& b) {
  const engine::Vec2 edge = a - b;
  const float edgeLength = length(edge);
  return edgeLength > 0 ? edge * (1.0f / edgeLength) : engine::Vec2();
}

}  // namespace

// ---------------------------------------------------------------------------
// The mesh as the search reads it

void RoadSearchMesh::build(std::vector<NavTriangle>& meshTriangles) {
  mesh = &meshTriangles;
  triangles.resize(meshTriangles.size());
  lanes.resize(meshTriangles.size());
  portals.assign(3 * meshTriangles.size(), Portal());
  for (size_t k = 0; k < meshTriangles.size(); ++k) {
    NavTriangle& t = meshTriangles[k];
    for (int i = 0; i < 3; ++i) t.edgeLength[i] = length(t.point[(i + 1) % 3] - t.point[(i + 2) % 3]);
    t.wallClearance = std::numeric_limits<double>::infinity();
    for (int w = 0; w < 3; ++w) {
      if (!t.constrained[w]) continue;
      t.wallClearance =
          MapManager::pointToEdgeDistance(t.point[(w + 1) % 3], t.point[(w + 2) % 3], t.point[w], nullptr);
      break;
    }
    Triangle& s = triangles[k];
    Lanes& candidates = lanes[k];
    for (int i = 0; i < 3; ++i) {
      // Portal candidates: from B toward A in quarters.
      const engine::Vec2& edgeA = t.point[(i + 1) % 3];
      const engine::Vec2& edgeB = t.point[(i + 2) % 3];
      const engine::Vec2 step = (edgeA - edgeB) * 0.25f;
      const engine::Vec2 points[5] = {edgeB, edgeB + step, edgeB + step * 2, edgeB + step * 3, edgeA};
      for (int c = 0; c < 5; ++c) {
        candidates.x[i][c] = points[c].x;
        candidates.y[i][c] = points[c].y;
      }
      const bool through = !t.constrained[i] && t.neighbor[i] != nullptr;
      s.through[i] = through ? static_cast<int32_t>(t.neighbor[i] - meshTriangles.data()) : -1;
      s.edgeLength[i] = t.edgeLength[i];
      if (!through) continue;
      Portal& portal = portals[3 * k + static_cast<size_t>(i)];
      portal.measured = MapManager::sharedEdge(*t.neighbor[i], t, portal.a, portal.b);
      if (portal.measured) portal.unit = portalUnit(portal.a, portal.b);
    }
    s.wallClearance = t.wallClearance;
  }
}

void RoadSearchMesh::clear() {
  mesh = nullptr;
  triangles.clear();
  lanes.clear();
  portals.clear();
}

// ---------------------------------------------------------------------------
// One search

int RoadSearch::Order::compare(const TriangleSearchNode* a, const TriangleSearchNode* b) {
  return MapManager::triCompare(a, b);
}

void RoadSearch::reset(size_t triangles) {
  nodes_.assign(triangles, TriangleSearchNode());
  for (size_t k = 0; k < nodes_.size(); ++k) nodes_[k].index = static_cast<int32_t>(k);
  links_.assign(triangles, Link());
  stamp_ = 0;
  open_.clear();
  open_.reserve(triangles);
  touched_.clear();
  touched_.reserve(triangles);
}

inline TriangleSearchNode& RoadSearch::node(int32_t index) {
  TriangleSearchNode& node = nodes_[static_cast<size_t>(index)];
  if (node.search != stamp_) {
    node.search = stamp_;
    node.open = node.closed = 0;
    node.g = node.f = 0;
    node.parent = -1;
    node.parentEdge = -1;
    node.entry = engine::Vec2();
  }
  return node;
}

int RoadSearch::search(const RoadSearchMesh& mesh, std::vector<engine::Vec2>& path, int32_t start, int32_t goal,
                       const engine::Vec2& from, const engine::Vec2& a, const engine::Vec2& b, float radius,
                       bool exactOnly) {
  assert(nodes_.size() == mesh.size());
  if (start == goal) {
    path.push_back(a);
    path.push_back(b);
    return 0;
  }

  // A new stamp makes every node and link fresh; when the stamps run out
  // they all start again from 0.
  if (++stamp_ == 0) {
    for (TriangleSearchNode& n : nodes_) n.search = 0;
    for (Link& link : links_) link.search = 0;
    stamp_ = 1;
  }
  const float d = 2 * radius;
  open_.clear();
  touched_.clear();
  TriangleSearchNode& first = node(start);
  first.entry = a;
  touched_.push_back(&first);
  int32_t current = start;
  for (;;) {
    expand(mesh, current, start, b, d);
    const TriangleSearchNode* best = takeBestOpen();
    if (best == nullptr) break;
    current = best->index;
    if (current == goal) {
      makeRoad(mesh, path, goal, b, start, a, radius);
      if (!path.empty() && path.front() != from) path.front() = from;
      return 0;
    }
  }
  return finishPartialRoad(mesh, path, start, from, a, b, radius, exactOnly);
}

inline void RoadSearch::expand(const RoadSearchMesh& mesh, int32_t current, int32_t start, const engine::Vec2& b,
                               float d) {
  TriangleSearchNode& state = nodes_[static_cast<size_t>(current)];
  const RoadSearchMesh::Triangle& triangle = mesh.triangles[static_cast<size_t>(current)];
  const RoadSearchMesh::Lanes& lanes = mesh.lanes[static_cast<size_t>(current)];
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
    TriangleSearchNode& next = node(neighbor);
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
      open_.push(&next);
      touched_.push_back(&next);
      // The search often goes on from a triangle it just opened: what its
      // expansion reads first is fetched meanwhile.
      __builtin_prefetch(&mesh.triangles[static_cast<size_t>(neighbor)]);
      __builtin_prefetch(&mesh.lanes[static_cast<size_t>(neighbor)]);
      __builtin_prefetch(reinterpret_cast<const char*>(&mesh.lanes[static_cast<size_t>(neighbor)]) + 64);
    } else if (state.g + dE < next.g) {
      next.parent = current;
      next.parentEdge = static_cast<int8_t>(i);
      next.g = state.g + dE;
      next.f = next.g + dG;
      open_.push(&next);
    }
    // The road point toward a neighbour is the latest one found, also when
    // the neighbour lies across two edges of this triangle.
    if (next.parent == current) next.entry = road;
  }
}

inline TriangleSearchNode* RoadSearch::takeBestOpen() {
  TriangleSearchNode* chosen = open_.pop();
  if (chosen != nullptr) chosen->open = 0;
  return chosen;
}

// No road to the goal: head for the point nearest the goal on the boundary of
// the third-nearest triangle reached, unless only exact roads are wanted.
int RoadSearch::finishPartialRoad(const RoadSearchMesh& mesh, std::vector<engine::Vec2>& path, int32_t start,
                                  const engine::Vec2& from, const engine::Vec2& a, const engine::Vec2& b,
                                  float radius, bool exactOnly) {
  if (exactOnly || touched_.size() <= 2) return -2;
  const int32_t target = elementAtRank(touched_, 2, MapManager::triNearest)->index;
  const NavTriangle& t = (*mesh.mesh)[static_cast<size_t>(target)];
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
  makeRoad(mesh, path, target, best, start, a, radius);
  if (!path.empty() && path.front() != from) path.front() = from;
  return 1;
}

void RoadSearch::makeRoad(const RoadSearchMesh& mesh, std::vector<engine::Vec2>& path, int32_t goalTriangle,
                          const engine::Vec2& goalPoint, int32_t startTriangle, const engine::Vec2& startPoint,
                          float radius) {
  // A triangle's link as this search left it; fresh (no child, portal ends at
  // the origin) when the funnel has not passed it yet.
  const auto linkOf = [this](int32_t index) -> Link {
    const Link& link = links_[static_cast<size_t>(index)];
    return link.search == stamp_ ? link : Link();
  };
  const size_t firstPoint = path.size();
  engine::Vec2 apex = goalPoint;
  path.push_back(apex);
  engine::Vec2 left, right, portalA, portalB;
  int32_t t = goalTriangle;
  bool first = true;
  // Each step moves one triangle toward the start or restarts after a corner;
  // a chain of n triangles needs far fewer than this many.
  size_t budget = 8 * mesh.size() + 64;
  bool appendStart = true;
  while (budget-- > 0) {
    // The portal between t and its parent, shrunk at both ends; measured once
    // per link, as the funnel passes a link again after each corner.
    const int32_t parent = nodes_[static_cast<size_t>(t)].parent;
    if (parent >= 0 && t != startTriangle) {
      Link& link = links_[static_cast<size_t>(parent)];
      if (link.search == stamp_ && link.next == t) {
        portalA = link.portalA;
        portalB = link.portalB;
      } else {
        // Measured with the mesh, unless the two share all their vertices.
        const size_t edge = static_cast<size_t>(nodes_[static_cast<size_t>(t)].parentEdge);
        const RoadSearchMesh::Portal& measured = mesh.portals[3 * static_cast<size_t>(parent) + edge];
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
        link.search = stamp_;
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
    if (MapManager::clockwise(apex, left, portalB) == 1) {
      apex = left;  // the left side is a corner
    } else if (MapManager::clockwise(apex, right, portalA) == -1) {
      apex = right;  // the right side is a corner
    } else {
      if (parent < 0) break;
      if (MapManager::clockwise(apex, left, portalA) == -1) left = portalA;
      if (MapManager::clockwise(apex, right, portalB) == 1) right = portalB;
      t = parent;
      continue;
    }
    path.push_back(apex);
    // Restart from the triangle whose portal ends at the corner.
    int32_t restart = -1;
    for (int32_t k = t; k >= 0 && budget > 0; k = linkOf(k).next, --budget) {
      const Link link = linkOf(k);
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
