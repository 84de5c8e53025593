// The two road searches of MapManager.
//
// `findRoad` runs A* over the navigation mesh and smooths the triangle chain
// with a funnel through portals shrunk by the soldier's radius (RoadSearch).
// Results:
//   0 full road; 1 partial road toward the reachable point nearest the goal;
//  −1 no triangle or standable tile for start or goal; −2 goal not reachable
//     (partial roads forbidden, or too little of the mesh reached).
//
// `findRoadPassAgent` runs A* over the tiles within 20 tiles of the start,
// letting the soldier pass friendly units that can move. Results: −2 start
// and goal more than 20 tiles apart; −1 no standable tile near one of them;
// 0 otherwise (the road may be empty).
//
// The mesh search reads the mesh through a compact copy made with it and
// keeps its state in a search context, one per thread; roads solved ahead on
// the worker pool are taken in the order the questions come. The tile search
// keeps its state in the tiles it touches and clears only those before
// returning, and asks each tile of its window whether it can be passed at
// most once. Its open list is a binary heap ordered by a total order (the
// last key is unique per tile), so the heap's top is exactly the tile that
// sorting the whole list and taking its end would give. Start and goal
// triangles are found through the mesh's grid, which answers the first
// triangle of the list holding the point, as a scan would. Nothing is
// allocated per search once the lists have grown to the mesh.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "battle/map/MapManager.h"
#include "battle/map/MapUnit.h"
#include "battle/map/RankedElement.h"
#include "engine/base/WorkerPool.h"
#include "foundation/LogicMath.h"

namespace {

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
  searchMesh.build(triangles);
  prepareRoadSearches();
  triangleLocator.build(triangles);
}

void MapManager::prepareRoadSearches() {
  const size_t lanes = workerPool != nullptr ? static_cast<size_t>(workerPool->threads()) : 1;
  if (roadSearches.size() < lanes) roadSearches.resize(lanes);
  for (RoadSearch& search : roadSearches) {
    if (search.size() != searchMesh.size()) search.reset(searchMesh.size());
  }
}

void MapManager::setWorkerPool(engine::WorkerPool* pool) {
  workerPool = pool;
  preparedRoads.clear();
  prepareRoadSearches();
}

int32_t MapManager::findContainingTriangle(const engine::Vec2& p) const { return triangleLocator.locate(p); }

bool MapManager::moveToStandableCentre(engine::Vec2& point, const MapUnit* soldier) const {
  const engine::Vec2 tile = pointToTile(point);
  const int x = logicmath::toInt(std::floor(tile.x)), y = logicmath::toInt(std::floor(tile.y));
  if (canStand(x, y, soldier, 0)) return true;
  const TileData* found = findCanStandTile(engine::Vec2(static_cast<float>(x), static_cast<float>(y)), soldier, 0);
  if (found == nullptr) return false;
  point = tileCenter(static_cast<int>(found->tileX), static_cast<int>(found->tileY));
  return true;
}

bool MapManager::searchEnds(const engine::Vec2& from, const engine::Vec2& to, const MapUnit* soldier,
                            engine::Vec2& a, engine::Vec2& b, int32_t& start, int32_t& goal, bool& moved) const {
  a = from;
  b = to;
  start = findContainingTriangle(a);
  goal = findContainingTriangle(b);
  moved = false;
  if (start >= 0 && goal >= 0) return true;
  // Moved to standable tiles, the road depends on the tiles' occupancy.
  moved = true;
  if (!moveToStandableCentre(a, soldier) || !moveToStandableCentre(b, soldier)) return false;
  start = findContainingTriangle(a);
  goal = findContainingTriangle(b);
  return start >= 0 && goal >= 0;
}

const PreparedRoads::Road* MapManager::takePreparedRoad(const RoadCache::Question& question,
                                                        const MapUnit* soldier) const {
  const PreparedRoads::Road* road = preparedRoads.find(question);
  if (road == nullptr) return nullptr;
  const bool flying = soldier != nullptr && soldier->isFlying();
  // Ends moved by block flags that have changed since, or for a soldier that
  // now flies or no longer does, may move elsewhere now.
  if (road->flying != flying || (road->moved && preparedRoads.blocksVersion() != blocksVersion)) return nullptr;
#ifndef NDEBUG
  engine::Vec2 a, b;
  int32_t start = -1, goal = -1;
  bool moved = false;
  const bool found = searchEnds(road->key.from(), road->key.to(), soldier, a, b, start, goal, moved);
  assert(found == road->found && moved == road->moved);
  assert(!found || (a == road->a && b == road->b && start == road->start && goal == road->goal));
#endif
  return road;
}

int MapManager::findRoad(std::vector<engine::Vec2>& path, const engine::Vec2& from, const engine::Vec2& to,
                         const MapUnit* soldier, bool exactOnly) {
  refreshTriangles();
  ++statistics.asked;
  path.clear();
  const float radius = soldier != nullptr ? soldier->getAgentRadius() : 0.0f;
  const RoadCache::Question question(from, to, radius, exactOnly);
  int kept = 0;
  if (roadCache.find(question, path, &kept)) {
    ++statistics.fromCache;
    return kept;
  }
  if (const PreparedRoads::Road* prepared = takePreparedRoad(question, soldier)) {
    ++statistics.prepared;
    if (!prepared->found) return -1;
    path.assign(prepared->path.begin(), prepared->path.end());
    if (!prepared->moved) roadCache.keep(question, path, prepared->result);
    return prepared->result;
  }
  engine::Vec2 a, b;
  int32_t start = -1, goal = -1;
  bool moved = false;
  if (!searchEnds(from, to, soldier, a, b, start, goal, moved)) return -1;
  ++statistics.searched;
  const int result = roadSearches.front().search(searchMesh, path, start, goal, from, a, b, radius, exactOnly);
  if (!moved) roadCache.keep(question, path, result);
  return result;
}

bool MapManager::prepareRoads(const std::vector<RoadQuestion>& questions) {
  preparedRoads.clear();
  if (workerPool == nullptr || workerPool->threads() < 2) return false;
  refreshTriangles();
  preparedRoads.setBlocksVersion(blocksVersion);
  for (const RoadQuestion& question : questions) {
    const float radius = question.soldier != nullptr ? question.soldier->getAgentRadius() : 0.0f;
    const RoadCache::Question key(question.from, question.to, radius, question.exactOnly);
    // Answered from the cache when asked, unless a later answer takes its slot first.
    if (roadCache.holds(key)) continue;
    if (preparedRoads.find(key) != nullptr) continue;  // asked twice
    PreparedRoads::Road& road = preparedRoads.add(key);
    road.soldier = question.soldier;
    road.flying = question.soldier != nullptr && question.soldier->isFlying();
  }
  // A few roads are searched when asked: waking the pool would cost more
  // than the threads save.
  if (preparedRoads.size() < kFewestRoadsAhead) {
    preparedRoads.clear();
    return false;
  }
  ++statistics.batches;
  // Placing the ends reads the mesh, the tiles' block flags and the soldier,
  // none of which changes while the batch runs.
  const auto solve = [this](size_t item, int lane) {
    PreparedRoads::Road& road = preparedRoads[item];
    const engine::Vec2 from = road.key.from();
    road.found = searchEnds(from, road.key.to(), road.soldier, road.a, road.b, road.start, road.goal, road.moved);
    road.soldier = nullptr;
    if (!road.found) return;
    road.result = roadSearches[static_cast<size_t>(lane)].search(searchMesh, road.path, road.start, road.goal,
                                                                 from, road.a, road.b, road.key.radius(),
                                                                 road.key.exactOnly());
  };
  if (preparedRoads.size() < kFewestRoadsShared) {
    for (size_t item = 0; item < preparedRoads.size(); ++item) solve(item, 0);
  } else {
    ++statistics.sharedBatches;
    workerPool->run(preparedRoads.size(), solve);
  }
  // Roads that cost a search: ends on the mesh, in two triangles.
  for (size_t k = 0; k < preparedRoads.size(); ++k) {
    const PreparedRoads::Road& road = preparedRoads[k];
    if (road.found && road.start != road.goal) ++statistics.solvedAhead;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Tile search

int MapManager::findRoadPassAgent(std::vector<engine::Vec2>& path, const engine::Vec2& from, const engine::Vec2& to,
                                  const MapUnit* soldier, bool retried) {
  if (!retried) ++statistics.tileRoads;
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
