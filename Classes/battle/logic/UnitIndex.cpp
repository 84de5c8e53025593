#include "battle/logic/UnitIndex.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "battle/logic/LogicUnit.h"

namespace {

constexpr float kCellTiles = 2.0f;
constexpr int32_t kBucketsPerSide = 64;  // a power of two: folding is a mask
// Beyond this many tiles a tile has no cell: there the floats are too coarse
// for the margin to cover the rounding of the callers' distance tests (below
// it their errors stay under a hundredth of a tile, ranges included).
constexpr float kReach = 1.0e5f;
constexpr float kMarginTiles = 0.25f;

bool withinReach(float value) { return value >= -kReach && value <= kReach; }  // false for NaN

// For a coordinate within reach: the whole cells below it (a floor without a
// library call; halving is exact).
int32_t cellOf(float coordinate) {
  const float cells = coordinate * (1.0f / kCellTiles);
  const int32_t whole = static_cast<int32_t>(cells);
  return whole - (static_cast<float>(whole) > cells ? 1 : 0);
}

int32_t fold(int32_t cell) { return static_cast<int32_t>(static_cast<uint32_t>(cell) & (kBucketsPerSide - 1)); }

}  // namespace

UnitIndex::UnitIndex() : buckets_(static_cast<size_t>(kBucketsPerSide) * kBucketsPerSide) {}

// ---------------------------------------------------------------------------
// Places

int32_t UnitIndex::bucketOf(const engine::Vec2& tile) {
  if (!withinReach(tile.x) || !withinReach(tile.y)) return -1;
  return fold(cellOf(tile.y)) * kBucketsPerSide + fold(cellOf(tile.x));
}

std::vector<UnitIndex::Placed>& UnitIndex::bucketList(int32_t bucket) {
  return bucket < 0 ? nowhere_ : buckets_[static_cast<size_t>(bucket)];
}

UnitIndex::Placed& UnitIndex::placed(const Record& record) {
  return bucketList(record.bucket)[static_cast<size_t>(record.place)];
}

void UnitIndex::enterBucket(int32_t slot, const engine::Vec2& tile) {
  Record& record = records_[static_cast<size_t>(slot)];
  std::vector<Placed>& list = bucketList(bucketOf(tile));
  record.bucket = bucketOf(tile);
  record.place = static_cast<int32_t>(list.size());
  list.push_back({tile, record.position, slot});
}

// A bucket's order plays no part: answers are put in list order.
void UnitIndex::leaveBucket(int32_t slot) {
  const Record& record = records_[static_cast<size_t>(slot)];
  std::vector<Placed>& list = bucketList(record.bucket);
  assert(list[static_cast<size_t>(record.place)].slot == slot);
  list[static_cast<size_t>(record.place)] = list.back();
  records_[static_cast<size_t>(list.back().slot)].place = record.place;
  list.pop_back();
}

void UnitIndex::tileChanged(LogicUnit* unit) {
  const engine::Vec2 tile = unit->getTile();
  const int32_t bucket = bucketOf(tile);
  for (int32_t slot = unit->indexSlot_; slot >= 0; slot = records_[static_cast<size_t>(slot)].nextOfUnit) {
    const Record& record = records_[static_cast<size_t>(slot)];
    if (record.bucket == bucket) {
      placed(record).tile = tile;
      continue;
    }
    leaveBucket(slot);
    enterBucket(slot, tile);
  }
}

// ---------------------------------------------------------------------------
// Ids

void UnitIndex::enterIds(int32_t slot) {
  const Record& record = records_[static_cast<size_t>(slot)];
  const IdEntry entry{record.id, record.listing, slot};
  const auto at = std::lower_bound(byId_.begin(), byId_.end(), entry, [](const IdEntry& a, const IdEntry& b) {
    return a.id != b.id ? a.id < b.id : a.listing < b.listing;
  });
  byId_.insert(at, entry);
}

void UnitIndex::leaveIds(int32_t slot) {
  const Record& record = records_[static_cast<size_t>(slot)];
  auto at = firstEntry(record.id);
  while (at != byId_.end() && at->slot != slot) ++at;
  assert(at != byId_.end() && at->id == record.id);
  byId_.erase(at);
}

std::vector<UnitIndex::IdEntry>::const_iterator UnitIndex::firstEntry(int32_t id) const {
  return std::lower_bound(byId_.begin(), byId_.end(), id, [](const IdEntry& entry, int32_t wanted) {
    return entry.id < wanted;
  });
}

void UnitIndex::idChanged(LogicUnit* unit) {
  const int32_t id = unit->getUnitId();
  for (int32_t slot = unit->indexSlot_; slot >= 0; slot = records_[static_cast<size_t>(slot)].nextOfUnit) {
    Record& record = records_[static_cast<size_t>(slot)];
    if (record.id == id) continue;
    leaveIds(slot);
    record.id = id;
    enterIds(slot);
  }
}

LogicUnit* UnitIndex::firstWithId(int32_t id) const {
  const auto at = firstEntry(id);
  if (at == byId_.end() || at->id != id) return nullptr;
  return records_[static_cast<size_t>(at->slot)].unit;
}

void UnitIndex::allWithId(int32_t id, std::vector<Entry>& out) const {
  out.clear();
  for (auto at = firstEntry(id); at != byId_.end() && at->id == id; ++at) {
    const Record& record = records_[static_cast<size_t>(at->slot)];
    out.emplace_back(record.listing, record.unit);
  }
}

// ---------------------------------------------------------------------------
// Listing

void UnitIndex::add(LogicUnit* unit) {
  assert(unit != nullptr);
  int32_t slot;
  if (freeSlots_.empty()) {
    slot = static_cast<int32_t>(records_.size());
    records_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Record& record = records_[static_cast<size_t>(slot)];
  record.unit = unit;
  record.listing = nextListing_++;
  record.position = static_cast<int32_t>(slotAt_.size());
  record.id = unit->getUnitId();
  record.nextOfUnit = -1;
  slotAt_.push_back(slot);
  unitAt_.push_back(unit);
  if (unit->indexSlot_ < 0) {
    unit->indexSlot_ = slot;
  } else {
    int32_t last = unit->indexSlot_;
    while (records_[static_cast<size_t>(last)].nextOfUnit >= 0) last = records_[static_cast<size_t>(last)].nextOfUnit;
    records_[static_cast<size_t>(last)].nextOfUnit = slot;
  }
  enterIds(slot);
  enterBucket(slot, unit->getTile());
}

void UnitIndex::remove(LogicUnit* unit) {
  const int32_t slot = unit->indexSlot_;
  if (slot < 0) return;
  leaveIds(slot);
  leaveBucket(slot);
  const Record& record = records_[static_cast<size_t>(slot)];
  // The entries after it move up one place, as in the list.
  const size_t position = static_cast<size_t>(record.position);
  slotAt_.erase(slotAt_.begin() + static_cast<std::ptrdiff_t>(position));
  unitAt_.erase(unitAt_.begin() + static_cast<std::ptrdiff_t>(position));
  for (size_t later = position; later < slotAt_.size(); ++later) {
    Record& moved = records_[static_cast<size_t>(slotAt_[later])];
    moved.position = static_cast<int32_t>(later);
    placed(moved).position = moved.position;
  }
  unit->indexSlot_ = record.nextOfUnit;
  records_[static_cast<size_t>(slot)] = Record();
  freeSlots_.push_back(slot);
}

void UnitIndex::clear() {
  for (const Record& record : records_) {
    if (record.unit != nullptr) record.unit->indexSlot_ = -1;
  }
  records_.clear();
  freeSlots_.clear();
  slotAt_.clear();
  unitAt_.clear();
  byId_.clear();
  for (std::vector<Placed>& bucket : buckets_) bucket.clear();
  nowhere_.clear();
}

// ---------------------------------------------------------------------------
// Place queries

// Only the entries within the square around the centre: a bucket also holds
// the rest of its cell and the cells folded onto it.
void UnitIndex::markWithin(const std::vector<Placed>& entries, const engine::Vec2& centre, float reach) const {
  for (const Placed& entry : entries) {
    if (std::fabs(entry.tile.x - centre.x) > reach || std::fabs(entry.tile.y - centre.y) > reach) continue;
    const uint32_t position = static_cast<uint32_t>(entry.position);
    marks_[position / 64] |= uint64_t{1} << (position % 64);
  }
}

bool UnitIndex::gatherNear(const engine::Vec2& centre, float range, std::vector<LogicUnit*>& out) const {
  out.clear();
  if (!withinReach(centre.x) || !withinReach(centre.y) || !withinReach(range)) return false;
  // The entries around the centre are marked by list position, then read out
  // in position order: list order without a sort.
  marks_.assign((slotAt_.size() + 63) / 64, 0);
  // The margin on every side covers the rounding of the callers' own distance
  // tests. A span of a whole fold or more takes every bucket once.
  const float reach = range + kMarginTiles;
  const int32_t firstX = cellOf(centre.x - reach), lastX = cellOf(centre.x + reach);
  const int32_t firstY = cellOf(centre.y - reach), lastY = cellOf(centre.y + reach);
  if (firstX <= lastX && firstY <= lastY) {
    const int32_t spanX = std::min(lastX - firstX, kBucketsPerSide - 1);
    const int32_t spanY = std::min(lastY - firstY, kBucketsPerSide - 1);
    for (int32_t y = firstY; y <= firstY + spanY; ++y) {
      for (int32_t x = firstX; x <= firstX + spanX; ++x) {
        markWithin(buckets_[static_cast<size_t>(fold(y) * kBucketsPerSide + fold(x))], centre, reach);
      }
    }
  }
  for (const Placed& entry : nowhere_) {
    marks_[static_cast<uint32_t>(entry.position) / 64] |= uint64_t{1} << (static_cast<uint32_t>(entry.position) % 64);
  }
  for (size_t word = 0; word < marks_.size(); ++word) {
    for (uint64_t bits = marks_[word]; bits != 0; bits &= bits - 1) {
      const size_t position = word * 64 + static_cast<size_t>(__builtin_ctzll(bits));
      out.push_back(unitAt_[position]);
    }
  }
#ifndef NDEBUG
  // Every unit of the unit tree (they tell every move) within the range on
  // both axes is among the answers.
  for (const Record& record : records_) {
    if (record.unit == nullptr || !record.unit->isBattleUnit()) continue;
    const engine::Vec2 tile = record.unit->getTile();
    if (std::fabs(tile.x - centre.x) <= range && std::fabs(tile.y - centre.y) <= range) {
      assert(std::find(out.begin(), out.end(), record.unit) != out.end());
    }
  }
#endif
  return true;
}
