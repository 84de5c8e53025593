#pragma once
// One existing tile of the battle map: its flags, the soldiers standing on it
// and the scratch state of the tile path search.
#include <cstddef>
#include <cstdint>

class MapUnit;

// The soldiers listed on a tile, in listing order. Up to kInline of them are
// kept inside the tile itself: no allocation, and read with the tile's own
// data (most tiles list one to three). More move to a heap block, which the
// tile keeps for later crowds.
class TileUnits {
 public:
  static constexpr uint32_t kInline = 3;

  TileUnits() = default;
  ~TileUnits() {
    if (capacity_ > kInline) delete[] heap_;
  }
  TileUnits(const TileUnits&) = delete;
  TileUnits& operator=(const TileUnits&) = delete;

  MapUnit** data() { return capacity_ > kInline ? heap_ : inline_; }
  MapUnit* const* data() const { return capacity_ > kInline ? heap_ : inline_; }
  MapUnit** begin() { return data(); }
  MapUnit** end() { return data() + size_; }
  MapUnit* const* begin() const { return data(); }
  MapUnit* const* end() const { return data() + size_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  MapUnit* operator[](size_t k) const { return data()[k]; }

  void push_back(MapUnit* unit) {
    if (size_ == capacity_) grow();
    data()[size_++] = unit;
  }
  void pop_back() { --size_; }
  void clear() { size_ = 0; }

 private:
  void grow();

  union {
    MapUnit* inline_[kInline] = {};
    MapUnit** heap_;  // capacity_ entries, when capacity_ > kInline
  };
  uint32_t size_ = 0;
  uint32_t capacity_ = kInline;
};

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
  // Impassable for ground units. Changed by MapManager only (the map data,
  // updateMap): roads solved ahead count its changes.
  uint8_t block = 0;
  uint8_t used = 0;       // covered by a use area or a fixed obstacle
  uint8_t viewBlock = 0;  // obstructs line of sight
  uint8_t noStand = 0;    // nothing may stand or be built here
  uint8_t fixedUsed = 0;  // permanently used: fixed obstacles, mineral ground
  int32_t obstacleId = -1;  // written through MapManager::setObstacleId only (it keeps the crowd's copy)
  int32_t sign = 0;       // flood-search level, 0 when unmarked
  TileUnits units;  // soldiers touching the tile, one reference each

  // Tile search state.
  TileData* parent = nullptr;
  uint8_t open = 0;
  uint8_t closed = 0;
  int32_t g = 0;
  int32_t f = 0;

 private:
  void releaseUnits();
};
