#pragma once
// Mesh roads solved ahead of their questions (MapManager::prepareRoads): the
// questions a think tick is about to ask are gathered, their searches run at
// once on the worker pool, and each road waits here until its question is
// asked, in the order the logic asks them.
//
// A road is kept under its question (the two ends as asked, the soldier's
// radius and the exact-only switch), with what the search ran on: the points
// it ran between (the ends, or the standable tile centres they were moved
// to), their triangles, and whether the soldier flies and the ends moved.
// The ends are placed on the pool too, beside the search; a road whose ends
// have no triangle or standable tile is kept as found so (no search, -1). The
// list, the tiles' block version the ends were moved by, and the roads'
// storage are kept from tick to tick.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/map/RoadCache.h"
#include "engine/base/Vec2.h"

class MapUnit;

class PreparedRoads {
 public:
  using Key = RoadCache::Question;

  // One search to run: its inputs, then its answer.
  struct Road {
    Key key{engine::Vec2(), engine::Vec2(), 0.0f, false};
    const MapUnit* soldier = nullptr;  // the one that asks, read while the ends are placed
    bool found = false;                // the ends have triangles
    int32_t start = -1;
    int32_t goal = -1;
    engine::Vec2 a;
    engine::Vec2 b;
    bool flying = false;
    bool moved = false;
    std::vector<engine::Vec2> path;
    int result = 0;
  };

  size_t size() const { return count_; }
  // The tiles' block version the ends were moved by.
  uint64_t blocksVersion() const { return blocksVersion_; }
  void setBlocksVersion(uint64_t version) { blocksVersion_ = version; }
  Road& operator[](size_t k) { return roads_[k]; }

  // The road kept under `key`, or null.
  const Road* find(const Key& key) const {
    if (count_ == 0) return nullptr;
    for (size_t slot = slotOf(key);; slot = (slot + 1) & mask_) {
      const int32_t index = slots_[slot];
      if (index < 0) return nullptr;
      if (roads_[static_cast<size_t>(index)].key == key) return &roads_[static_cast<size_t>(index)];
    }
  }

  // A new road under `key` (not kept yet), its path empty.
  Road& add(const Key& key) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    if (count_ == roads_.size()) roads_.emplace_back();
    Road& road = roads_[count_];
    road.key = key;
    road.path.clear();
    place(key, static_cast<int32_t>(count_));
    ++count_;
    return road;
  }

  // Forgets every road; the storage stays.
  void clear() {
    if (count_ == 0) return;
    count_ = 0;
    std::fill(slots_.begin(), slots_.end(), -1);
  }

 private:
  size_t slotOf(const Key& key) const { return static_cast<size_t>(key.hash()) & mask_; }

  void place(const Key& key, int32_t index) {
    size_t slot = slotOf(key);
    while (slots_[slot] >= 0) slot = (slot + 1) & mask_;
    slots_[slot] = index;
  }

  // Twice the slots, every kept road placed again.
  void grow() {
    const size_t size = slots_.empty() ? 64 : 2 * slots_.size();
    slots_.assign(size, -1);
    mask_ = size - 1;
    for (size_t k = 0; k < count_; ++k) place(roads_[k].key, static_cast<int32_t>(k));
  }

  std::vector<Road> roads_;     // the first count_ are kept
  size_t count_ = 0;
  std::vector<int32_t> slots_;  // indices into roads_, -1 empty; a power of two, at most half full
  size_t mask_ = 0;
  uint64_t blocksVersion_ = 0;
};
