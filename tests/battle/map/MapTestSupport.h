#pragma once
// Fixtures of the map tests: a byte-level writer of map files, and units and
// unit lists that answer the map's questions from plain fields.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/map/MapManager.h"
#include "battle/map/MapUnit.h"

namespace maptest {

// Builds a map file record by record, little-endian, exactly as laid out.
class MapBytes {
 public:
  MapBytes& grid(int32_t n);
  MapBytes& obstacle(const std::vector<std::pair<int, int>>& points, int16_t flag = 0);
  // Type 3 blocked, 4 no-stand, 5 sight-blocking.
  MapBytes& tiles(int16_t type, const std::vector<std::pair<int, int>>& items);
  // A record with any length and block content.
  MapBytes& record(int32_t length, const std::string& block);
  MapBytes& raw(const std::string& bytes);
  static std::string block(int16_t type, int16_t flag, int32_t value, const std::vector<std::pair<int, int>>& items);

  const std::string& bytes() const { return bytes_; }
  void loadInto(MapManager& map, int mapId = 7) const;

 private:
  std::string bytes_;
};

// The corners, in map points, of the diamond covering tiles [x0, x1) × [y0, y1).
std::vector<std::pair<int, int>> tileRectPolygon(const MapManager& map, int x0, int y0, int x1, int y1);
std::vector<std::pair<int, int>> tileRectItems(int x0, int y0, int x1, int y1);

class FakeUnit : public MapUnit {
 public:
  int unitClass = MapUnit::kClassSoldier;
  int hp = 100;
  bool flying = false;
  bool movable = true;
  int unitStatus = 0;
  int fightStatus = 0;
  bool owned = true;
  int team = 1;
  engine::Vec2 tile;
  engine::Rect useRect;
  engine::Rect blockRect;
  float radius = 10;
  bool building = false;
  bool beforeBuildStart = false;
  MapPolygon hole;
  int references = 0;

  int getUnitClass() const override { return unitClass; }
  int getHp() const override { return hp; }
  bool isFlying() const override { return flying; }
  bool canMove() const override { return movable; }
  int getUnitStatus() const override { return unitStatus; }
  int getFightStatus() const override { return fightStatus; }
  bool hasPlayer() const override { return owned; }
  int getTeam() const override { return team; }
  engine::Vec2 getTile() const override { return tile; }
  engine::Rect getUseRect() const override { return useRect; }
  engine::Rect getBlockRect() const override { return blockRect; }
  float getAgentRadius() const override { return radius; }
  bool isBuilding() const override { return building; }
  bool isBeforeBuildStart() const override { return beforeBuildStart; }
  bool getHole(MapPolygon* out) const override {
    if (!building) return false;
    *out = hole;
    return true;
  }
  void retainOnMap() override { ++references; }
  void releaseFromMap() override { --references; }
};

// The small map of the mesh and road tests: 20 × 20 tiles with one
// obstacle over tiles (8..11, 8..11), its tiles blocked (centred on (350, 210)).
void loadSmallMap(MapManager& map);

// A building of the given footprint tiles, standing, with its hole.
FakeUnit buildingOn(const MapManager& map, int x0, int y0, int x1, int y1);

class FakeUnits : public MapUnitSource {
 public:
  std::vector<FakeUnit*> units;
  int getMapUnitCount() const override { return static_cast<int>(units.size()); }
  MapUnit* getMapUnit(int index) const override { return units[index]; }
};

// True when the open segment p-q passes through the interior of the polygon
// (sampled finely; touching the boundary does not count).
bool segmentEntersPolygon(const engine::Vec2& p, const engine::Vec2& q, const MapPolygon& polygon, float inset);
bool pointInPolygon(const engine::Vec2& p, const MapPolygon& polygon);


// Checks what the road search relies on in the mesh: `index` equal to the
// list position, counter-clockwise triangles, symmetric neighbour links over
// shared vertex identities, a neighbour across every unconstrained edge,
// and per region a triangle area equal to the outline's minus its holes'.
// Returns the first failure, empty when the mesh holds.
std::string checkMesh(const MapManager& map);

// True when the walkable ground of the mesh covers the point (some triangle contains it).
bool meshCovers(const MapManager& map, const engine::Vec2& p);
// The same within 0.05 points: a road may run along a mesh edge, and points
// sampled on it can round to either side.
bool meshCoversNear(const MapManager& map, const engine::Vec2& p);

}  // namespace maptest
