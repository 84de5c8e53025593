#pragma once
// One existing tile of the battle map: its flags, the soldiers standing on it
// and the scratch state of the tile path search.
#include <cstdint>
#include <vector>

class MapUnit;

class TileData {
 public:
  TileData();
  ~TileData();
  TileData(const TileData&) = delete;
  TileData& operator=(const TileData&) = delete;

  // Clears every flag, the crowd obstacle, the flood mark and the search
  // state, and releases the listed units.
  void reset();
  void resetPathData();

  float tileX = 0;
  float tileY = 0;
  uint8_t block = 0;      // impassable for ground units
  uint8_t used = 0;       // covered by a use area or a fixed obstacle
  uint8_t viewBlock = 0;  // obstructs line of sight
  uint8_t noStand = 0;    // nothing may stand or be built here
  uint8_t fixedUsed = 0;  // permanently used: fixed obstacles, mineral ground
  int32_t obstacleId = -1;  // written through MapManager::setObstacleId only (it keeps the crowd's copy)
  int32_t sign = 0;       // flood-search level, 0 when unmarked
  std::vector<MapUnit*> units;  // soldiers touching the tile, one reference each

  // Tile search state.
  TileData* parent = nullptr;
  uint8_t open = 0;
  uint8_t closed = 0;
  int32_t g = 0;
  int32_t f = 0;

 private:
  void releaseUnits();
};
