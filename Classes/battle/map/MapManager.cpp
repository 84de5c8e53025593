#include "battle/map/MapManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "battle/map/MapUnit.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "foundation/LogicMath.h"

namespace {

const char* const kTag = "MapManager";

// Obstacle id versions are drawn from one counter for every map (maps of
// several battles may live on several threads), so no two states share one.
uint64_t nextObstacleIdsVersion() {
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Block types of the map file.
enum BlockType : int16_t {
  kBlockGrid = 1,
  kBlockObstacle = 2,
  kBlockBlockedTiles = 3,
  kBlockNoStandTiles = 4,
  kBlockSightTiles = 5,
};

constexpr int32_t kBlockHeaderBytes = 8;
constexpr int32_t kItemBytes = 4;

int16_t readInt16(const uint8_t* p) { return static_cast<int16_t>(uint16_t(p[0]) | (uint16_t(p[1]) << 8)); }

int32_t readInt32(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                              (uint32_t(p[3]) << 24));
}

int64_t floorToInt(float v) { return logicmath::toInt(std::floor(v)); }
int64_t roundToInt(float v) { return logicmath::toInt(std::round(v)); }
int64_t truncToInt(float v) { return logicmath::toInt(v); }

}  // namespace

// The tiles of a rectangle: columns [beginX, endX), rows [beginY, endY).
struct MapManager::TileSpan {
  int64_t beginX, endX, beginY, endY;

  // Columns from floor(x) while below floor(x) + round(width); rows likewise.
  static TileSpan ofRect(const engine::Rect& r) {
    const int64_t x = floorToInt(r.origin.x), y = floorToInt(r.origin.y);
    return {x, x + roundToInt(r.size.width), y, y + roundToInt(r.size.height)};
  }
};

MapManager::MapManager() {
  // The tile search never leaves its window of (2 × 20 + 1)² tiles.
  const size_t window = (2 * kPassAgentWindow + 1) * (2 * kPassAgentWindow + 1);
  tileOpen.reserve(window);
  tileTouched.reserve(window);
  tileChain.reserve(window);
}

MapManager::~MapManager() {
  freeCDTDatas();
  freeGrid();
}

// ---------------------------------------------------------------------------
// Reading the map

void MapManager::init(int mapIdValue) {
  char name[32];
  std::snprintf(name, sizeof(name), "mapData/%d.md", mapIdValue);
  const std::vector<uint8_t> bytes = engine::FileUtils::getInstance().getDataFromFile(name);
  if (bytes.empty()) IV_LOGW(kTag, "map file %s is missing or empty", name);
  initWithData(mapIdValue, bytes.data(), bytes.size());
}

void MapManager::initWithData(int mapIdValue, const uint8_t* data, size_t size) {
  mapId = mapIdValue;
  meshBuilt = false;  // new map data: the next footprint change rebuilds
  if (data != nullptr) loadBlocks(data, size);
  mapSize = engine::Size(tilesPerSide * kTileWidth * 0.5f, tilesPerSide * kTileHeight * 0.5f);
}

void MapManager::loadBlocks(const uint8_t* data, size_t size) {
  size_t offset = 0;
  while (offset < size) {
    if (size - offset < 4) {
      IV_LOGW(kTag, "map %d: %zu stray bytes at offset %zu", mapId, size - offset, offset);
      return;
    }
    const int32_t length = readInt32(data + offset);
    offset += 4;
    if (length < 1 || static_cast<size_t>(length) > size - offset) {
      IV_LOGW(kTag, "map %d: record length %d at offset %zu does not fit the file", mapId, length, offset - 4);
      return;
    }
    const bool keepReading = handleBlock(data + offset, length);
    offset += static_cast<size_t>(length);
    if (!keepReading) return;
  }
}

// Handles one block; false ends the reading (unknown type or damaged block).
bool MapManager::handleBlock(const uint8_t* block, int32_t length) {
  if (length < kBlockHeaderBytes) {
    IV_LOGW(kTag, "map %d: block of %d bytes is shorter than its header", mapId, length);
    return false;
  }
  const int16_t type = readInt16(block);
  const int16_t flag = readInt16(block + 2);
  const int32_t value = readInt32(block + 4);

  if (type == kBlockGrid) {
    if (value < 0 || value > kMaxTilesPerSide) {
      IV_LOGW(kTag, "map %d: grid size %d is outside 0..%d", mapId, value, kMaxTilesPerSide);
      return false;
    }
    initMapData(value);
    return true;
  }
  if (type < kBlockObstacle || type > kBlockSightTiles) {
    IV_LOGW(kTag, "map %d: unknown block type %d", mapId, type);
    return false;
  }
  // A flagged obstacle is skipped whole; the record's length already delimits it.
  if (type == kBlockObstacle && flag != 0) return true;
  // Items fill the block exactly: a count that disagrees with the length is damage.
  if (value < 0 || (length - kBlockHeaderBytes) / kItemBytes != value || (length - kBlockHeaderBytes) % kItemBytes) {
    IV_LOGW(kTag, "map %d: block type %d announces %d items in %d bytes", mapId, type, value, length);
    return false;
  }
  const uint8_t* items = block + kBlockHeaderBytes;
  if (type == kBlockObstacle) {
    MapPolygon polygon;
    polygon.reserve(static_cast<size_t>(value));
    for (int32_t k = 0; k < value; ++k) {
      polygon.push_back({readInt16(items + k * kItemBytes), readInt16(items + k * kItemBytes + 2)});
    }
    obstacles.push_back(std::move(polygon));
    return true;
  }
  for (int32_t k = 0; k < value; ++k) {
    TileData* tile = getTileData(readInt16(items + k * kItemBytes), readInt16(items + k * kItemBytes + 2));
    if (tile == nullptr) continue;
    if (type == kBlockBlockedTiles) {
      ++blocksVersion;
      tile->block = 1;
      tile->used = 1;
      tile->fixedUsed = 1;
    } else if (type == kBlockNoStandTiles) {
      tile->noStand = 1;
    } else {
      tile->viewBlock = 1;
    }
  }
  return true;
}

bool MapManager::tileExists(int n, int h, int i, int j) {
  return i + j >= h - 1 && i + j <= n + h && i - j <= h && j - i <= h;
}

void MapManager::initMapData(int n) {
  // A second grid block replaces the first (and the flags set on it).
  freeGrid();
  tilesPerSide = n;
  halfSide = n / 2;
  size_t existing = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) existing += tileExists(n, halfSide, i, j) ? 1 : 0;
  }
  tiles.assign(static_cast<size_t>(n) * static_cast<size_t>(n), nullptr);
  soldierCounts.assign(tiles.size(), 0);
  rowWords = tilebits::wordsPerRow(n);
  soldierRows.assign(static_cast<size_t>(n) * rowWords, 0);
  obstacleIds.assign(tiles.size(), -1);  // as TileData::reset leaves every tile
  obstacleIdsVersion = nextObstacleIdsVersion();
  tileStorage = std::vector<TileData>(existing);
  size_t next = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (!tileExists(n, halfSide, i, j)) continue;
      TileData* tile = &tileStorage[next++];
      tile->tileX = static_cast<float>(i);
      tile->tileY = static_cast<float>(j);
      tile->reset();
      tiles[static_cast<size_t>(i) * n + j] = tile;
    }
  }
}

void MapManager::freeGrid() {
  ++blocksVersion;
  tiles.clear();
  soldierCounts.clear();
  soldierRows.clear();
  obstacleIds.clear();
  obstacleIdsVersion = nextObstacleIdsVersion();
  rowWords = 0;
  tileStorage.clear();
  signQueue.clear();
  tileOpen.clear();
  tileTouched.clear();
  tileChain.clear();
  tilesPerSide = 0;
  halfSide = 0;
}

// ---------------------------------------------------------------------------
// Coordinates

engine::Vec2 MapManager::tileCenter(int x, int y) const {
  return tileToPoint({static_cast<float>(x), static_cast<float>(y)}) + engine::Vec2(0, kTileHeight / 2);
}

// ---------------------------------------------------------------------------
// Occupancy

void MapManager::updateMap(MapUnit* unit, bool set) {
  if (unit == nullptr) return;
  const int unitClass = unit->getUnitClass();
  if (unitClass == MapUnit::kClassBuilding && unit->isBeforeBuildStart()) return;
  if (unitClass == MapUnit::kClassSoldier) {
    markSoldier(unit, set && unit->getHp() >= 1);  // by its tile and radius: no block rectangle needed
    return;
  }
  updateMap(unit->getBlockRect(), unit, set);
}

void MapManager::updateMap(const engine::Rect& blockRect, MapUnit* unit, bool set) {
  if (unit == nullptr) return;
  const int unitClass = unit->getUnitClass();
  if (unitClass == MapUnit::kClassNone || unitClass == MapUnit::kClassBullet || unitClass == MapUnit::kClassRadar) return;
  const bool flag = set && unit->getHp() >= 1;  // a dead unit is always cleared
  if (unitClass == MapUnit::kClassSoldier) {
    markSoldier(unit, flag);
    return;
  }
  const bool mineral = unitClass == MapUnit::kClassMineral;
  markRectangle(unit->getUseRect(), true, mineral, false, flag);
  if (!mineral) markRectangle(blockRect, false, false, true, flag);
}

// The tiles a soldier touches: those of the 3 x 3 around its integer tile
// whose sides widened by r (in tiles, bounds included) hold its float tile.
// Along each axis the touched ones are a run (the bounds grow with the index),
// so the cover is the rectangle of columns x0..x1 and rows y0..y1; empty when
// x0 > x1 or y0 > y1.
struct MapManager::SoldierCover {
  int64_t x0, x1, y0, y1;

  static SoldierCover of(const engine::Vec2& t, float r) {
    SoldierCover cover{};
    run(t.x, r, cover.x0, cover.x1);
    run(t.y, r, cover.y0, cover.y1);
    return cover;
  }

  // The run of i in trunc(v) - 1 .. trunc(v) + 1 with v in [i - r, i + 1 + r].
  static void run(float v, float r, int64_t& first, int64_t& last) {
    if (v >= 0.0f && v < 8388608.0f && r >= 0.0f) {
      // Here trunc(v) <= v < trunc(v) + 1 and the integers around are exact
      // floats: four of the six tests hold for sure, so the tile itself is
      // touched and each neighbour by its one open test (the same float test).
      const int64_t tile = static_cast<int64_t>(v);
      first = v <= static_cast<float>(tile) + r ? tile - 1 : tile;
      last = v >= static_cast<float>(tile + 1) - r ? tile + 1 : tile;
      return;
    }
    const int64_t base = truncToInt(v) - 1;
    unsigned touched = 0;
    for (int64_t k = 0; k < 3; ++k) {
      const int64_t i = base + k;
      touched |= static_cast<unsigned>((v >= i - r) & (v <= i + 1 + r)) << k;
    }
    // First and last set bit of the three (none: an empty run).
    static constexpr int8_t kFirst[8] = {1, 0, 1, 0, 2, 0, 1, 0};
    static constexpr int8_t kLast[8] = {0, 0, 1, 1, 2, 2, 2, 2};
    first = base + kFirst[touched];
    last = base + kLast[touched];
  }

  bool touches(int64_t i, int64_t j) const { return i >= x0 && i <= x1 && j >= y0 && j <= y1; }
};

void MapManager::markSoldier(MapUnit* unit, bool set) {
  markSoldierCover(SoldierCover::of(unit->getTile(), unit->getAgentRadius() / kTileHeight), unit, set);
}

inline void MapManager::markSoldierCover(const SoldierCover& cover, MapUnit* unit, bool set) {
  for (int64_t i = cover.x0; i <= cover.x1; ++i) {
    for (int64_t j = cover.y0; j <= cover.y1; ++j) {
      TileData* tile = tileAt(i, j);
      if (tile == nullptr) continue;
      if (set) {
        listSoldier(i, j, tile, unit);
      } else {
        unlistSoldier(i, j, tile, unit);
      }
    }
  }
}

void MapManager::moveSoldier(MapUnit* unit, const engine::Vec2& from) {
  if (unit == nullptr || unit->getUnitClass() != MapUnit::kClassSoldier) return;
  const float r = unit->getAgentRadius() / kTileHeight;
  const SoldierCover before = SoldierCover::of(from, r);
  const SoldierCover after = SoldierCover::of(unit->getTile(), r);
  if (unit->getHp() < 1) {  // a dead soldier is cleared at both places, as marking it again clears
    markSoldierCover(before, unit, false);
    markSoldierCover(after, unit, false);
    return;
  }
  if (before.x0 == after.x0 && before.x1 == after.x1 && before.y0 == after.y0 && before.y1 == after.y1) {
    // The same tiles (a step within them, the usual case): each lists the
    // soldier last, as below.
    for (int64_t i = before.x0; i <= before.x1; ++i) {
      for (int64_t j = before.y0; j <= before.y1; ++j) {
        if (TileData* tile = tileAt(i, j)) relistSoldier(i, j, tile, unit);
      }
    }
    return;
  }
  for (int64_t i = before.x0; i <= before.x1; ++i) {
    for (int64_t j = before.y0; j <= before.y1; ++j) {
      TileData* tile = tileAt(i, j);
      if (tile == nullptr) continue;
      if (after.touches(i, j)) {
        relistSoldier(i, j, tile, unit);
      } else {
        unlistSoldier(i, j, tile, unit);
      }
    }
  }
  for (int64_t i = after.x0; i <= after.x1; ++i) {
    for (int64_t j = after.y0; j <= after.y1; ++j) {
      if (before.touches(i, j)) continue;
      if (TileData* tile = tileAt(i, j)) listSoldier(i, j, tile, unit);
    }
  }
}

inline void MapManager::listSoldier(int64_t i, int64_t j, TileData* tile, MapUnit* unit) {
  tile->units.push_back(unit);
  if (soldierCounts[static_cast<size_t>(i) * tilesPerSide + static_cast<size_t>(j)]++ == 0) {
    soldierRows[static_cast<size_t>(i) * rowWords + static_cast<size_t>(j >> 6)] |= uint64_t{1} << (j & 63);
  }
  unit->retainOnMap();
}

inline void MapManager::unlistSoldier(int64_t i, int64_t j, TileData* tile, MapUnit* unit) {
  TileUnits& units = tile->units;
  MapUnit** at = units.data();
  MapUnit** const end = at + units.size();
  while (at != end && *at != unit) ++at;
  if (at == end) return;
  for (; at + 1 != end; ++at) *at = at[1];  // keeps the order of the others
  units.pop_back();
  if (--soldierCounts[static_cast<size_t>(i) * tilesPerSide + static_cast<size_t>(j)] == 0) {
    soldierRows[static_cast<size_t>(i) * rowWords + static_cast<size_t>(j >> 6)] &= ~(uint64_t{1} << (j & 63));
  }
  unit->releaseFromMap();
}

inline void MapManager::relistSoldier(int64_t i, int64_t j, TileData* tile, MapUnit* unit) {
  MapUnit** const first = tile->units.data();
  MapUnit** const end = first + tile->units.size();
  MapUnit** at = first;
  while (at != end && *at != unit) ++at;
  if (at == end) {
    listSoldier(i, j, tile, unit);
    return;
  }
  // Count, row bit and reference stay: the removal and the append cancel out.
  for (; at + 1 != end; ++at) *at = at[1];
  *at = unit;
}

void MapManager::setObstacleId(int x, int y, int32_t id) {
  TileData* tile = tileAt(x, y);
  if (tile == nullptr) return;
  tile->obstacleId = id;
  obstacleIds[static_cast<size_t>(x) * tilesPerSide + static_cast<size_t>(y)] = id;
  obstacleIdsVersion = nextObstacleIdsVersion();
}

void MapManager::markRectangle(const engine::Rect& rect, bool setUsed, bool setFixed, bool setBlock, bool flag) {
  // Each value is floored; absent tiles change nothing, so only the grid is walked.
  const engine::Rect floored(std::floor(rect.origin.x), std::floor(rect.origin.y), std::floor(rect.size.width),
                             std::floor(rect.size.height));
  const TileSpan span = TileSpan::ofRect(floored);
  const uint8_t value = flag ? 1 : 0;
  if (setBlock) ++blocksVersion;
  for (int64_t i = std::max<int64_t>(span.beginX, 0); i < span.endX && i < tilesPerSide; ++i) {
    for (int64_t j = std::max<int64_t>(span.beginY, 0); j < span.endY && j < tilesPerSide; ++j) {
      TileData* tile = tileAt(i, j);
      if (tile == nullptr) continue;
      if (setUsed) tile->used = value;
      if (setFixed) tile->fixedUsed = value;
      if (setBlock) tile->block = value;
    }
  }
}

// ---------------------------------------------------------------------------
// Tile queries

bool MapManager::isUsed(int x, int y) const { return isUsedExclude(x, y, nullptr); }

bool MapManager::isUsedExclude(int x, int y, const MapUnit* self) const {
  const TileData* tile = getTileData(x, y);
  if (tile == nullptr || tile->block || tile->used || tile->noStand) return true;
  for (const MapUnit* unit : tile->units) {
    if (unit != self && !unit->isFlying()) return true;
  }
  return false;
}

int MapManager::usedExceptMyTeam(int x, int y, int team, const engine::Rect* rect) const {
  const TileData* tile = getTileData(x, y);
  if (tile == nullptr || tile->noStand || tile->fixedUsed) return 1;
  if (tile->block) return 2;
  if (tile->used && (rect == nullptr || rect->containsPoint({static_cast<float>(x), static_cast<float>(y)}))) return 2;
  for (const MapUnit* unit : tile->units) {
    if (unit != nullptr && !unit->isFlying() && unit->getHp() >= 1 && unit->hasPlayer() && unit->getTeam() != team) {
      return 3;
    }
  }
  return 0;
}

int MapManager::isUsedExceptMyTeam(int x, int y, int team) const { return usedExceptMyTeam(x, y, team, nullptr); }

int MapManager::isUsedExceptMyTeam(int x, int y, int team, const engine::Rect& rect) const {
  return usedExceptMyTeam(x, y, team, &rect);
}

bool MapManager::isBlock(int x, int y) const {
  const TileData* tile = getTileData(x, y);
  return tile == nullptr || tile->block;
}

// The rectangle walks below stop at their first answer; an absent tile always
// answers, so no walk goes further than one step beyond the grid.
bool MapManager::isAreaUsed(const engine::Rect& rect) const {
  const TileSpan span = TileSpan::ofRect(rect);
  for (int64_t i = span.beginX; i < span.endX; ++i) {
    for (int64_t j = span.beginY; j < span.endY; ++j) {
      if (tileAt(i, j) == nullptr || isUsed(static_cast<int>(i), static_cast<int>(j))) return true;
    }
  }
  return false;
}

bool MapManager::isAreaUsed(const MapUnit* unit) const { return unit != nullptr && isAreaUsed(unit->getUseRect()); }

int MapManager::isAreaUsedExceptMyTeam(const engine::Rect& rect, int team) const {
  const TileSpan span = TileSpan::ofRect(rect);
  for (int64_t i = span.beginX; i < span.endX; ++i) {
    for (int64_t j = span.beginY; j < span.endY; ++j) {
      if (tileAt(i, j) == nullptr) return 1;
      const int code = isUsedExceptMyTeam(static_cast<int>(i), static_cast<int>(j), team);
      if (code != 0) return code;
    }
  }
  return 0;
}

int MapManager::isOccupy(const engine::Rect& rect) const {
  const float maxX = rect.getMaxX(), maxY = rect.getMaxY();
  for (int64_t i = truncToInt(rect.getMinX()); i < maxX; ++i) {
    for (int64_t j = truncToInt(rect.getMinY()); j < maxY; ++j) {
      const TileData* tile = tileAt(i, j);
      if (tile == nullptr) return -3;
      if (tile->block) return -2;
    }
  }
  return 1;
}

int MapManager::isOccupy(int x, int y, int w, int h) const {
  return isOccupy(engine::Rect(static_cast<float>(x - w / 2), static_cast<float>(y - h / 2), static_cast<float>(w),
                               static_cast<float>(h)));
}

bool MapManager::canThrough(int x, int y, const MapUnit* soldier, int mode) const {
  const TileData* tile = getTileData(x, y);
  if (tile == nullptr || tile->block) return false;
  if (mode <= 0) return true;
  for (const MapUnit* unit : tile->units) {
    if (unit == soldier) continue;
    if (mode == 2) return false;
    if (unit->isFlying()) continue;
    if (mode >= 3) return false;
    // Mode 1: friendly ground units that can move and do not hold their ground let us pass.
    // Without a soldier there is no side to be friendly with.
    const bool otherSide = soldier == nullptr || unit->hasPlayer() != soldier->hasPlayer() ||
                           (unit->hasPlayer() && unit->getTeam() != soldier->getTeam());
    if (unit->getUnitStatus() == MapUnit::kStatusHold || unit->getFightStatus() == MapUnit::kStatusHold || !unit->canMove() ||
        otherSide) {
      return false;
    }
  }
  return true;
}

bool MapManager::canStand(int x, int y, const MapUnit* soldier, int mode) const {
  if (soldier != nullptr && soldier->isFlying() && mode != 2) return true;
  const float radius = soldier != nullptr ? soldier->getAgentRadius() : 0.0f;
  if (radius <= 18.0f) return canThrough(x, y, soldier, mode);
  // A large soldier covers the 2 × 2 tiles ending at (x, y).
  return canThrough(x - 1, y - 1, soldier, mode) && canThrough(x - 1, y, soldier, mode) &&
         canThrough(x, y - 1, soldier, mode) && canThrough(x, y, soldier, mode);
}

// ---------------------------------------------------------------------------
// Free-tile searches

TileData* MapManager::findCanStandTile(const engine::Rect& rect, const MapUnit* soldier, int mode) const {
  const int64_t minX = truncToInt(rect.getMinX()), minY = truncToInt(rect.getMinY());
  const int64_t maxX = truncToInt(rect.getMaxX()), maxY = truncToInt(rect.getMaxY());
  // Rings of a rectangle far off the grid meet no tile; their walk is skipped.
  const int64_t limit = int64_t(kMaxTilesPerSide) * 4;
  if (minX < -limit || minY < -limit || maxX > limit || maxY > limit) return nullptr;
  for (int64_t k = 1; k <= 8; ++k) {
    const int64_t top = minY - k, bottom = maxY - 1 + k, left = minX - k, right = maxX - 1 + k;
    const int64_t across = truncToInt(2 * k + rect.size.width);
    for (int64_t i = 0; i < across; ++i) {
      const int64_t c = minX - k + i;
      if (canStand(static_cast<int>(c), static_cast<int>(top), soldier, mode)) return tileAt(c, top);
      if (canStand(static_cast<int>(c), static_cast<int>(bottom), soldier, mode)) return tileAt(c, bottom);
    }
    const int64_t down = truncToInt(2 * k + rect.size.height);
    for (int64_t i = 1; i <= down - 2; ++i) {
      const int64_t r = minY - k + i;
      if (canStand(static_cast<int>(left), static_cast<int>(r), soldier, mode)) return tileAt(left, r);
      if (canStand(static_cast<int>(right), static_cast<int>(r), soldier, mode)) return tileAt(right, r);
    }
  }
  return nullptr;
}

TileData* MapManager::findCanStandTile(const engine::Vec2& tile, const MapUnit* soldier, int mode) const {
  return findCanStandTile(engine::Rect(tile.x, tile.y, 1, 1), soldier, mode);
}

engine::Vec2 MapManager::findNearestNotBlockTile(const engine::Vec2& t, int limit, bool* found) const {
  if (found != nullptr) *found = true;
  if (limit <= 1) {
    if (found != nullptr) *found = false;
    return t;
  }
  for (int n = 1; n < limit; ++n) {
    for (int i = 0; i < n; ++i) {
      const float fi = static_cast<float>(i), fn = static_cast<float>(n);
      const engine::Vec2 candidates[8] = {{t.x + fi, t.y + fn}, {t.x - fi, t.y - fn}, {t.x + fi, t.y - fn},
                                          {t.x - fi, t.y + fn}, {t.x + fn, t.y + fi}, {t.x - fn, t.y - fi},
                                          {t.x + fn, t.y - fi}, {t.x - fn, t.y + fi}};
      for (const engine::Vec2& c : candidates) {
        const TileData* tile = tileAt(truncToInt(c.x), truncToInt(c.y));
        if (tile != nullptr && !tile->block) return c;
      }
    }
  }
  if (found != nullptr) *found = false;
  return t;
}

engine::Vec2 MapManager::findNonBlockTile(int x, int y, int w, int h, int depth, int a, int b) {
  signQueue.clear();
  const int m = a > b ? a : b;
  engine::Vec2 result;
  bool done = false;

  if (w != 0 && h != 0) {
    // Probes of columns or rows beyond −1..N meet no tile; the walk is clipped to them.
    const int64_t fromX = std::max<int64_t>(int64_t(x) - w / 2, -1);
    const int64_t toX = std::min<int64_t>(int64_t(x) - w / 2 + w - 1, tilesPerSide);
    const int64_t fromY = std::max<int64_t>(int64_t(y) - h / 2, -1);
    const int64_t toY = std::min<int64_t>(int64_t(y) - h / 2 + h - 1, tilesPerSide);
    for (int64_t tx = fromX; !done && tx <= toX; ++tx) {
      for (int64_t ty = fromY; !done && ty <= toY; ++ty) {
        const engine::Vec2 answer = vicinity8Tile(static_cast<float>(tx), static_cast<float>(ty), 0);
        if (answer.x != 0 || answer.y != 0) {
          result = answer;
          done = true;
        }
      }
    }
  }
  if (w == 0 || h == 0) {
    const TileData* start = getTileData(x, y);
    if (start != nullptr && start->block) {
      const engine::Vec2 moved = findNearestNotBlockTile({static_cast<float>(x), static_cast<float>(y)}, 30, nullptr);
      x = static_cast<int>(truncToInt(moved.x));
      y = static_cast<int>(truncToInt(moved.y));
    }
    if (TileData* first = getTileData(x, y)) {
      first->sign = 1;
      signQueue.push_back(first);
    }
    for (int level = 1; !done && level <= depth - 1; ++level) {
      const size_t k = signQueue.size();
      bool any = false;
      for (size_t q = 0; q < k && !done; ++q) {
        TileData* tile = signQueue[q];
        if (tile->sign != level) continue;
        any = true;
        const engine::Vec2 answer = vicinity8Tile(tile->tileX, tile->tileY, level);
        if (answer.x != 0 || answer.y != 0) {
          result = answer;
          done = true;
        }
      }
      if (!any || done) break;
      signQueue.erase(signQueue.begin(), signQueue.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
  if (!done) result = {static_cast<float>(x), static_cast<float>(y)};

  signQueue.clear();
  // Only the square around the start is cleared: marks a wide rectangle or a
  // deep flood left beyond it stay, and a later search passes over those tiles
  // (the same on every client, as every client searches alike).
  ClearTempSignTiles(x, y, depth + m);
  return result;
}

engine::Vec2 MapManager::findNonBlockTile(int x, int y, int depth, int a, int b) {
  return findNonBlockTile(x, y, 0, 0, depth, a, b);
}

engine::Vec2 MapManager::findNonBlockTile(const engine::Rect& rect, int depth, int a, int b) {
  const float midX = rect.origin.x + rect.size.width * 0.5f, midY = rect.origin.y + rect.size.height * 0.5f;
  return findNonBlockTile(static_cast<int>(floorToInt(midX)), static_cast<int>(floorToInt(midY)),
                          static_cast<int>(floorToInt(rect.size.width)), static_cast<int>(floorToInt(rect.size.height)),
                          depth, a, b);
}

engine::Vec2 MapManager::vicinity8Tile(float x, float y, int level) {
  const engine::Vec2 around[8] = {{x + 1, y}, {x - 1, y},     {x + 1, y + 1}, {x - 1, y - 1},
                                  {x, y + 1}, {x, y - 1},     {x + 1, y - 1}, {x - 1, y + 1}};
  for (const engine::Vec2& p : around) {
    const engine::Vec2 answer = setSignAndCheckTile(p.x, p.y, level);
    if (answer.x != 0 || answer.y != 0) return answer;
  }
  return {0, 0};
}

engine::Vec2 MapManager::setSignAndCheckTile(float x, float y, int level) {
  const int64_t tx = truncToInt(x), ty = truncToInt(y);
  TileData* tile = tileAt(tx, ty);
  if (tile == nullptr || tile->block || tile->sign != 0) return {0, 0};
  tile->sign = level + 1;
  signQueue.push_back(tile);
  // The flood looks for ground where any soldier could stand: one tile, and
  // every listed ground unit in the way (without a soldier there is no side).
  if (canStand(static_cast<int>(tx), static_cast<int>(ty), nullptr, 1)) return {tile->tileX, tile->tileY};
  return {0, 0};
}

void MapManager::ClearTempSignTiles(int x, int y, int s) {
  const int64_t fromX = std::max<int64_t>(int64_t(x) - s / 2, 0), toX = int64_t(x) - s / 2 + s;
  const int64_t fromY = std::max<int64_t>(int64_t(y) - s / 2, 0), toY = int64_t(y) - s / 2 + s;
  for (int64_t i = fromX; i <= toX && i < tilesPerSide; ++i) {
    for (int64_t j = fromY; j <= toY && j < tilesPerSide; ++j) {
      if (TileData* tile = tileAt(i, j)) tile->sign = 0;
    }
  }
}
