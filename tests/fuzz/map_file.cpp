// Map data files come with the resource updates: any bytes must load without
// a crash or an unbounded allocation, keep the grid within its limits, and
// leave a map whose queries, mesh and road searches stay sound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "battle/map/MapManager.h"
#include "battle/map/MapUnit.h"
#include "engine/base/Log.h"

namespace {

// A soldier that stands nowhere in particular: the searches only ask its size.
class ProbeSoldier : public MapUnit {
 public:
  explicit ProbeSoldier(float radius) : radius_(radius) {}
  int getUnitClass() const override { return kClassSoldier; }
  int getHp() const override { return 1; }
  bool isFlying() const override { return false; }
  bool canMove() const override { return true; }
  int getUnitStatus() const override { return 0; }
  int getFightStatus() const override { return 0; }
  bool hasPlayer() const override { return true; }
  int getTeam() const override { return 1; }
  engine::Vec2 getTile() const override { return {}; }
  engine::Rect getUseRect() const override { return {}; }
  engine::Rect getBlockRect() const override { return {}; }
  float getAgentRadius() const override { return radius_; }
  bool isBuilding() const override { return false; }
  bool isBeforeBuildStart() const override { return false; }
  bool getHole(MapPolygon*) const override { return false; }
  void retainOnMap() override {}
  void releaseFromMap() override {}

 private:
  float radius_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::setLogLevel(engine::LogLevel::Error);  // damaged files are logged as warnings
    return true;
  }();
  (void)quiet;

  MapManager map;
  map.initWithData(1, data, size);
  const int n = map.getTilesPerSide();
  if (n < 0 || n > MapManager::kMaxTilesPerSide) abort();
  if (map.getMapSize().width != n * 35.0f || map.getMapSize().height != n * 21.0f) abort();

  // Tile queries at the corners and around the middle, inside and outside the grid.
  const int probes[][2] = {{0, 0}, {n / 2, 0}, {n - 1, n / 2}, {n / 2, n / 2}, {-1, 3}, {n, n}, {n / 3, n - 2}};
  ProbeSoldier small(10), large(24);
  for (const auto& p : probes) {
    const TileData* tile = map.getTileData(p[0], p[1]);
    if (tile != nullptr && (tile->tileX != p[0] || tile->tileY != p[1])) abort();
    map.isUsed(p[0], p[1]);
    map.isUsedExceptMyTeam(p[0], p[1], 1);
    map.canStand(p[0], p[1], &large, 1);
    map.findCanStandTile(engine::Vec2(float(p[0]), float(p[1])), &small, 0);
    map.findNearestNotBlockTile(engine::Vec2(float(p[0]), float(p[1])), 6, nullptr);
    map.findNonBlockTile(p[0], p[1], 2, 2, 6, 1, 1);
  }

  // The mesh and the roads, on maps small enough to keep the run fast.
  size_t vertices = 0;
  for (const MapPolygon& polygon : map.getObstacles()) vertices += polygon.size();
  if (n >= 2 && n <= 128 && vertices <= 2000) {
    map.updateTriangles(nullptr);
    std::vector<engine::Vec2> path;
    const engine::Size s = map.getMapSize();
    const engine::Vec2 from(s.width * 0.2f, s.height * 0.3f), to(s.width * 0.8f, s.height * 0.6f);
    const int result = map.findRoad(path, from, to, &small, false);
    if (result != 0 && result != 1 && !path.empty()) abort();
    map.findRoad(path, to, from, &large, true);
    map.findRoadPassAgent(path, from, map.tileToPoint(map.pointToTile(from) + engine::Vec2(5, 3)), &small, false);
  }
  return 0;
}
