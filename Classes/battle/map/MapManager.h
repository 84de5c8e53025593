#pragma once
// The battle map: an isometric grid of tiles read from "mapData/%d.md", the
// obstacle polygons of the map, the navigation mesh over the walkable ground
// and the two road searches of ground units. One exists per battle; it runs
// on the main thread inside logic frames and answers identically on every
// client for the same commands.
//
// Geometry: a tile is a diamond 70 points wide and 42 high; N tiles per side,
// H = N / 2. Tile (i, j) exists when H − 1 ≤ i + j ≤ N + H and |i − j| ≤ H.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "battle/map/MapPolygon.h"
#include "battle/map/NavTriangle.h"
#include "battle/map/PreparedRoads.h"
#include "battle/map/RoadCache.h"
#include "battle/map/RoadSearch.h"
#include "battle/map/SearchHeap.h"
#include "battle/map/TileBitRows.h"
#include "battle/map/TileData.h"
#include "battle/map/TriangleLocator.h"
#include "battle/map/WalkRegion.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

class ConstrainedDelaunay;
class MapUnit;
class MapUnitSource;
namespace engine {
class WorkerPool;
}

// A mesh road question, as findRoad takes it.
struct RoadQuestion {
  engine::Vec2 from;
  engine::Vec2 to;
  const MapUnit* soldier = nullptr;
  bool exactOnly = false;
};

class MapManager {
 public:
  // Larger grids cannot be described: polygon vertices are int16 map points
  // and the map is 35 N points wide.
  static constexpr int kMaxTilesPerSide = 936;
  static constexpr int kTileWidth = 70;
  static constexpr int kTileHeight = 42;
  // The tile search stays within this many tiles of its start.
  static constexpr int kPassAgentWindow = 20;
  // prepareRoads solves roads ahead only when it has at least this many, and
  // on the pool's threads only when it has at least kFewestRoadsShared (else
  // on the calling thread alone): a road search takes some 2 us, waking a
  // sleeping thread some 20 us, so a thread pays only in a larger batch.
  static constexpr size_t kFewestRoadsAhead = 8;
  static constexpr size_t kFewestRoadsShared = 32;

  MapManager();
  ~MapManager();
  MapManager(const MapManager&) = delete;
  MapManager& operator=(const MapManager&) = delete;

  // Reads "mapData/<mapId>.md" through the engine's file access and builds
  // the grid, the obstacles and the map size. A missing file leaves N = 0.
  void init(int mapId);
  // The same from the file's bytes. Damaged data keeps the blocks read before
  // the damage and logs what stopped the reading.
  void initWithData(int mapId, const uint8_t* data, size_t size);

  int getMapId() const { return mapId; }
  int getTilesPerSide() const { return tilesPerSide; }
  int getHalfSide() const { return halfSide; }
  const engine::Size& getMapSize() const { return mapSize; }
  const std::vector<MapPolygon>& getObstacles() const { return obstacles; }
  const MapPolygon& getOutline() const { return outline; }

  // Null when (x, y) lies outside the grid or the tile does not exist.
  TileData* getTileData(const int& x, const int& y) const { return tileAt(x, y); }
  // How many soldiers the tile (x, y) lists; 0 outside the grid. A compact
  // copy of the occupancy lists' sizes: the crowd scans 49 tiles per agent
  // and frame, mostly empty ones, without touching their tile data.
  int soldiersOnTile(int x, int y) const {
    if (x < 0 || y < 0 || x >= tilesPerSide || y >= tilesPerSide) return 0;
    return soldierCounts[static_cast<size_t>(x) * tilesPerSide + static_cast<size_t>(y)];
  }
  // Which of the `count` (at most 32) tiles (x, y), (x, y + 1), ... list a
  // soldier: bit k for tile (x, y + k); tiles off the grid list nobody. Lets
  // the crowd find the listing tiles without reading every tile's data.
  uint32_t soldierTilesInRow(int x, int y, int count) const {
    return tilebits::bitsInRow(soldierRows.data(), rowWords, tilesPerSide, x, y, count);
  }
  // Row x's soldier bits whole (x on the grid): `soldierRowWords()` words, bit
  // k of word w for tile (x, 64 w + k). The crowd walks the listing tiles of
  // the whole grid each step, a word at a time.
  size_t soldierRowWords() const { return rowWords; }
  const uint64_t* soldierTileRow(int x) const { return soldierRows.data() + static_cast<size_t>(x) * rowWords; }
  // The crowd obstacle listed on tile (x, y) (its `TileData::obstacleId`);
  // -1 for none, for an absent tile and off the grid. Read from a compact copy
  // of the tiles' ids: the crowd reads the 25 tiles around every moving soldier
  // each frame, without touching their tile data.
  int32_t obstacleIdOnTile(int x, int y) const {
    if (x < 0 || y < 0 || x >= tilesPerSide || y >= tilesPerSide) return -1;
    return obstacleIds[static_cast<size_t>(x) * tilesPerSide + static_cast<size_t>(y)];
  }
  // Lists a crowd obstacle (-1: none) on tile (x, y), in its tile data and in
  // the copy; nothing for an absent tile. Every write of an obstacle id goes
  // through here, so the two never differ.
  void setObstacleId(int x, int y, int32_t id);
  // Changes with every change of the obstacle ids (a new grid included) and
  // is never the same for two maps' ids: equal versions read equal ids. 0:
  // no grid yet.
  uint64_t getObstacleIdsVersion() const { return obstacleIdsVersion; }
  // Inline: every soldier converts its position each logic frame.
  engine::Vec2 pointToTile(const engine::Vec2& point) const {
    const float row = point.y / kTileHeight;
    const float column = point.x / kTileWidth;
    return {row + column, row - column + halfSide};
  }
  engine::Vec2 tileToPoint(const engine::Vec2& tile) const {
    const float c = (tile.x + tile.y - halfSide) * 0.5f;
    return {(tile.x - c) * kTileWidth, c * kTileHeight};
  }
  // The centre of the diamond of integer tile (x, y).
  engine::Vec2 tileCenter(int x, int y) const;

  // Occupancy.
  void updateMap(MapUnit* unit, bool set);
  void updateMap(const engine::Rect& blockRect, MapUnit* unit, bool set);
  // A soldier whose float tile changed from `from` to its tile now: the lists
  // that clearing it at `from` and marking it again give (updateMap false,
  // then true), in one pass over the tiles: on a tile both places touch it
  // keeps its listing, moved to the list's end as marking again appends it.
  // Other classes are left alone (their rectangles of before are not known).
  void moveSoldier(MapUnit* unit, const engine::Vec2& from);

  // Tile queries; an absent tile is unusable.
  bool isUsed(int x, int y) const;
  bool isUsedExclude(int x, int y, const MapUnit* self) const;
  int isUsedExceptMyTeam(int x, int y, int team) const;
  int isUsedExceptMyTeam(int x, int y, int team, const engine::Rect& rect) const;
  bool isBlock(int x, int y) const;
  bool isAreaUsed(const engine::Rect& rect) const;
  bool isAreaUsed(const MapUnit* unit) const;
  int isAreaUsedExceptMyTeam(const engine::Rect& rect, int team) const;
  int isOccupy(const engine::Rect& rect) const;
  int isOccupy(int x, int y, int w, int h) const;
  bool canThrough(int x, int y, const MapUnit* soldier, int mode) const;
  bool canStand(int x, int y, const MapUnit* soldier, int mode) const;

  // Free-tile searches.
  TileData* findCanStandTile(const engine::Rect& rect, const MapUnit* soldier, int mode) const;
  TileData* findCanStandTile(const engine::Vec2& tile, const MapUnit* soldier, int mode) const;
  engine::Vec2 findNearestNotBlockTile(const engine::Vec2& tile, int limit, bool* found) const;
  engine::Vec2 findNonBlockTile(int x, int y, int w, int h, int depth, int a, int b);
  engine::Vec2 findNonBlockTile(int x, int y, int depth, int a, int b);
  engine::Vec2 findNonBlockTile(const engine::Rect& rect, int depth, int a, int b);

  // Navigation mesh: rebuilt from the outline, the obstacles and the
  // footprints of the standing buildings of `units` (may be null).
  void updateTriangles(const MapUnitSource* units);
  // The footprints of `units` may have changed (a building placed, started,
  // finished, sold or destroyed): they are taken as they stand now, and the
  // mesh is rebuilt from them, as updateTriangles would, when it is next
  // searched or at refreshTriangles; not at all when they are the footprints
  // the mesh was built from. Several changes before that cost one rebuild.
  void footprintsChanged(const MapUnitSource* units);
  // Rebuilds the mesh now if footprints changed since it was built.
  void refreshTriangles();
  bool trianglesStale() const { return meshStale; }
  void freeCDTDatas();
  // The mesh as last built: callers between a footprint change and the next
  // search refresh it first.
  const std::vector<NavTriangle>& getTriangles() const { return triangles; }
  const std::vector<WalkRegion>& getRegions() const { return regions; }

  // Road searches in map points; both empty `path` first.
  // findRoad, over the mesh: 0 full road (from `from` to the goal point),
  // 1 partial road toward the reachable point nearest the goal, −1 no
  // triangle or standable tile for start or goal, −2 goal not reachable and
  // no partial road (exactOnly, or too little of the mesh reached). The
  // same question asked again over the same mesh (the same bits of both
  // points and the radius, start and goal on triangles) is answered from the
  // road cache, with the same answer.
  // findRoadPassAgent, over the tiles within 20 of the start, passing friendly
  // units that can move: −2 start and goal more than 20 tiles apart, −1 no
  // standable tile near one of them, 0 otherwise (the road may be empty).
  int findRoad(std::vector<engine::Vec2>& path, const engine::Vec2& from, const engine::Vec2& to,
               const MapUnit* soldier, bool exactOnly);
  // Searching on several threads. `prepareRoads` solves, on the worker pool,
  // the mesh roads of questions the caller is about to ask findRoad; findRoad
  // then takes a prepared road instead of searching when the same question
  // comes. Over one mesh a road is a function of the question and, for ends
  // off the mesh, of where they move: the centres of standable tiles, which
  // are found from the tiles' block flags (and the soldier's radius and
  // whether it flies) alone. The ends are moved when the roads are prepared;
  // a prepared road whose ends were moved is taken only while no block flag
  // has changed since (every change goes through this map: updateMap and the
  // map data), else its question is searched when asked. The road cache is
  // read and filled by findRoad only, in the order the questions are asked.
  // Prepared roads are dropped by forgetPreparedRoads and by every rebuild.
  // Without a pool, or with a pool of one thread, nothing is prepared and
  // every road is searched when asked. The pool is borrowed and must outlive
  // its use here.
  // prepareRoads answers whether it solved roads on the pool (a batch): not
  // with fewer than kFewestRoadsAhead questions left once those the road
  // cache answers and repeated ones are set aside.
  void setWorkerPool(engine::WorkerPool* pool);
  bool prepareRoads(const std::vector<RoadQuestion>& questions);
  void forgetPreparedRoads() { preparedRoads.clear(); }

  // What the road searches and the mesh did since the map was made.
  struct RoadStatistics {
    uint64_t asked = 0;        // findRoad questions
    uint64_t fromCache = 0;    // answered from the road cache
    uint64_t prepared = 0;     // answered by a road prepared ahead
    uint64_t searched = 0;     // searched when asked
    uint64_t solvedAhead = 0;  // roads prepareRoads solved, taken or not
    uint64_t batches = 0;      // prepareRoads calls that solved roads ahead
    uint64_t sharedBatches = 0;  // of those, the ones shared with the pool's threads
    uint64_t tileRoads = 0;    // findRoadPassAgent questions (its own retries not counted)
    uint64_t rebuilds = 0;     // mesh rebuilds
    uint64_t footprintChanges = 0;  // footprintsChanged calls
    uint64_t unchangedFootprints = 0;  // of those, the footprints of the mesh already
  };
  const RoadStatistics& getRoadStatistics() const { return statistics; }
  int findRoadPassAgent(std::vector<engine::Vec2>& path, const engine::Vec2& from, const engine::Vec2& to,
                        const MapUnit* soldier, bool retried);

  // Geometry helpers of the mesh.
  // Inline: the funnel and the containment test call it at every step.
  static int clockwise(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c) {
    const float value = (c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x);
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
  }
  static bool triContains(const NavTriangle& t, const engine::Vec2& p);
  // The edge of t1 opposite its first vertex t2 lacks, into a and b; false
  // (a and b untouched) when t2 has all three.
  static bool sharedEdge(const NavTriangle& t1, const NavTriangle& t2, engine::Vec2& a, engine::Vec2& b);
  static double pointToEdgeDistance(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& p,
                                    engine::Vec2* out);

  // Orders of the search lists: negative puts `a` before `b`. The searches
  // take the element that sorts last from their open lists, and the element
  // at a fixed rank of the nearest order from their touched lists. Each order
  // ends on a key unique per element, so it is total and the result does not
  // depend on how the list is sorted.
  static int triCompare(const TriangleSearchNode* a, const TriangleSearchNode* b);
  static int triNearest(const TriangleSearchNode* a, const TriangleSearchNode* b);
  static int tileDataCompare(const TileData* a, const TileData* b);
  static int tileDataNearest(const TileData* a, const TileData* b);

 private:
  struct TileSpan;
  struct SoldierCover;
  // The tile search's open-list order (tileDataCompare) as the heap's key;
  // the search takes the open tile that sorts last.
  struct TileOrder {
    struct Key {
      int64_t costs;      // f, then g reversed: the smaller sorts later
      int32_t placement;  // y, then x: the smaller sorts later
      bool operator==(const Key& other) const { return costs == other.costs && placement == other.placement; }
    };
    static Key key(const TileData* t);
    static bool sortsAfter(const Key& a, const Key& b) {
      return a.costs != b.costs ? a.costs < b.costs : a.placement < b.placement;
    }
    static bool isOpen(const TileData* t) { return t->open != 0; }
    static int compare(const TileData* a, const TileData* b) { return tileDataCompare(a, b); }
  };

  void loadBlocks(const uint8_t* data, size_t size);
  bool handleBlock(const uint8_t* block, int32_t length);
  void initMapData(int n);
  void freeGrid();
  static bool tileExists(int n, int h, int i, int j);
  // Inline: the crowd looks up 49 tiles per agent and frame.
  TileData* tileAt(int64_t x, int64_t y) const {
    if (x < 0 || y < 0 || x >= tilesPerSide || y >= tilesPerSide) return nullptr;
    return tiles[static_cast<size_t>(x) * tilesPerSide + static_cast<size_t>(y)];
  }

  void markSoldier(MapUnit* unit, bool set);
  void markSoldierCover(const SoldierCover& cover, MapUnit* unit, bool set);
  // One tile's list: append the soldier, remove its first listing, or both
  // (its first listing moved to the end; appended when it had none). These
  // and markSoldierCover are inline (used in MapManager.cpp only): a plain
  // member is called through its interposable symbol and never inlined.
  void listSoldier(int64_t i, int64_t j, TileData* tile, MapUnit* unit);
  void unlistSoldier(int64_t i, int64_t j, TileData* tile, MapUnit* unit);
  void relistSoldier(int64_t i, int64_t j, TileData* tile, MapUnit* unit);
  void markRectangle(const engine::Rect& rect, bool setUsed, bool setFixed, bool setBlock, bool flag);
  int usedExceptMyTeam(int x, int y, int team, const engine::Rect* rect) const;

  engine::Vec2 vicinity8Tile(float x, float y, int level);
  engine::Vec2 setSignAndCheckTile(float x, float y, int level);
  void ClearTempSignTiles(int x, int y, int s);

  // Mesh building.
  void buildOutline();
  // The footprints of the standing buildings of `units`, in unit order.
  void collectFootprints(const MapUnitSource* units, std::vector<MapPolygon>& out) const;
  void rebuildTriangles();
  void triangulateRegion(const MapPolygon& contour, const std::vector<MapPolygon>& holes,
                         std::vector<ConstrainedDelaunay>& meshes);
  void appendRegionTriangles(WalkRegion& region, const ConstrainedDelaunay& mesh);

  // Triangle search steps.
  void prepareTriangleSearch();
  int32_t findContainingTriangle(const engine::Vec2& p) const;
  bool moveToStandableCentre(engine::Vec2& point, const MapUnit* soldier) const;
  // The triangles findRoad searches between for a question: the start and
  // goal points (moved to standable tiles when off the mesh) and their
  // triangles; false (-1 for findRoad) without them. `moved` tells whether a
  // point was moved (the road then depends on the tiles and is not cached).
  bool searchEnds(const engine::Vec2& from, const engine::Vec2& to, const MapUnit* soldier, engine::Vec2& a,
                  engine::Vec2& b, int32_t& start, int32_t& goal, bool& moved) const;
  // One search context per lane of the pool, the logic thread's first.
  void prepareRoadSearches();
  // The road prepared for the question, when it is the road findRoad would
  // find now; null otherwise.
  const PreparedRoads::Road* takePreparedRoad(const RoadCache::Question& question, const MapUnit* soldier) const;

  // Tile search steps.
  void expandTile(TileData* current, const TileData* start, const TileData* goal, const MapUnit* soldier);
  // canThrough(x, y, soldier, 1) for a tile of the search's window, asked of
  // the tile once per search: nothing a search reads changes while it runs.
  inline bool passableInWindow(int x, int y, const MapUnit* soldier);
  TileData* takeBestOpenTile();
  void clearTouchedTiles();

  int mapId = 0;
  std::vector<TileData*> tiles;           // [x * N + y]; null outside the diamond
  std::vector<uint16_t> soldierCounts;    // [x * N + y]: the sizes of the tiles' unit lists
  std::vector<uint64_t> soldierRows;      // [x * rowWords + y / 64], bit y % 64: soldierCounts != 0
  std::vector<int32_t> obstacleIds;       // [x * N + y]: the tiles' obstacle ids, -1 for absent tiles
  uint64_t obstacleIdsVersion = 0;
  uint64_t blocksVersion = 0;  // changes with every change of the tiles' block flags
  size_t rowWords = 0;
  std::vector<TileData> tileStorage;      // the existing tiles
  engine::Size mapSize;
  int tilesPerSide = 0;
  int halfSide = 0;
  std::deque<TileData*> signQueue;
  MapPolygon outline;
  std::vector<MapPolygon> obstacles;
  std::vector<WalkRegion> regions;
  std::vector<NavTriangle> triangles;
  TriangleLocator triangleLocator;  // over `triangles`, rebuilt with them
  RoadCache roadCache;              // answers of findRoad over `triangles`, cleared with them
  int nextVertexId = 0;             // above every vertex id of `triangles`
  // The footprints the mesh was built from, and those it is to be rebuilt
  // from when stale.
  std::vector<MapPolygon> meshFootprints;
  std::vector<MapPolygon> pendingFootprints;
  bool meshStale = false;
  bool meshBuilt = false;  // false until the first rebuild over the map data read last
  // The triangle search's copy of the mesh, and one search state per thread.
  RoadSearchMesh searchMesh;
  std::vector<RoadSearch> roadSearches;
  engine::WorkerPool* workerPool = nullptr;
  PreparedRoads preparedRoads;
  RoadStatistics statistics;
  // Search lists of the tile search, sized to its window; reused by every search.
  SearchHeap<TileData, TileOrder> tileOpen;
  std::vector<TileData*> tileTouched;
  std::vector<const TileData*> tileChain;
  // The window's answers: [(x - left) * side + (y - top)] holds the search's
  // stamp times 2 plus the answer; other stamps are not asked yet.
  std::vector<uint32_t> windowPassable;
  uint32_t windowStamp = 0;
  int windowLeft = 0;
  int windowTop = 0;
};

// The incircle of the triangle (x1, y1), (x2, y2), (x3, y3): its centre goes to
// (cx, cy) and its radius to r. A triangle without area gets its first vertex
// and radius 0. Returns 0.
int NeiQieYuan(double x1, double y1, double x2, double y2, double x3, double y3, double& cx, double& cy, double& r);
