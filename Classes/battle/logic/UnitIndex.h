#pragma once
// The battle's listed units found by id and by place without a walk of the
// unit list. The logic tells it of every unit it lists and drops, and units
// tell it (through the logic) when their id or tile changes. It mirrors the
// list entry by entry (a unit listed twice has two entries): new units go to
// the end, removal keeps the order of the others, so each entry knows its
// position in the list, and answers come in list order.
//
// Places are kept in a grid of cells of 2 x 2 tiles folded onto 64 x 64
// buckets, so any tile, on the map or off it, has a bucket; units whose tiles
// are not finite numbers within a hundred thousand tiles sit in a list of
// their own that every place query includes.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/Vec2.h"

class LogicUnit;

class UnitIndex {
 public:
  UnitIndex();

  // Listing: `add` puts the unit at the end of the unit list; `remove` drops
  // its first entry.
  void add(LogicUnit* unit);
  void remove(LogicUnit* unit);
  // Forgets every unit (their marks included).
  void clear();
  // The unit's tile or id changed; units that are not listed are ignored.
  void tileChanged(LogicUnit* unit);
  void idChanged(LogicUnit* unit);

  // An entry: its number in listing order (increasing along the list) and its unit.
  using Entry = std::pair<uint64_t, LogicUnit*>;

  // The first listed unit with the id, or null.
  LogicUnit* firstWithId(int32_t id) const;
  // Every entry with the id, in unit-list order, into `out` (cleared first).
  void allWithId(int32_t id, std::vector<Entry>& out) const;

  // The listed units whose tiles lie within `range` tiles of `centre` on both
  // axes, with some farther ones, and every unit of no finite place, in
  // unit-list order, into `out` (cleared first). False, with `out` empty, for
  // a centre or range that is not a finite number within a hundred thousand
  // tiles: the caller then walks the whole list.
  bool gatherNear(const engine::Vec2& centre, float range, std::vector<LogicUnit*>& out) const;

 private:
  struct Record {
    LogicUnit* unit = nullptr;
    uint64_t listing = 0;     // order in which the entries were listed
    int32_t position = 0;     // in the unit list
    int32_t id = 0;
    int32_t bucket = -1;      // -1: in the list of units of no finite place
    int32_t place = 0;        // position in its bucket
    int32_t nextOfUnit = -1;  // the unit's next entry, in list order
  };
  // What a place query reads of an entry, kept in its bucket.
  struct Placed {
    engine::Vec2 tile;  // as the unit last told it
    int32_t position;   // in the unit list
    int32_t slot;
  };
  struct IdEntry {
    int32_t id;
    uint64_t listing;
    int32_t slot;
  };

  static int32_t bucketOf(const engine::Vec2& tile);
  std::vector<Placed>& bucketList(int32_t bucket);
  Placed& placed(const Record& record);
  void enterBucket(int32_t slot, const engine::Vec2& tile);
  void leaveBucket(int32_t slot);
  void enterIds(int32_t slot);
  void leaveIds(int32_t slot);
  std::vector<IdEntry>::const_iterator firstEntry(int32_t id) const;
  void markWithin(const std::vector<Placed>& entries, const engine::Vec2& centre, float reach) const;

  uint64_t nextListing_ = 0;
  std::vector<Record> records_;    // by slot
  std::vector<int32_t> freeSlots_;
  std::vector<int32_t> slotAt_;    // by list position
  std::vector<LogicUnit*> unitAt_;  // by list position: the list itself
  std::vector<IdEntry> byId_;      // ordered by id, then listing
  std::vector<std::vector<Placed>> buckets_;
  std::vector<Placed> nowhere_;    // units of no finite place
  // One bit per list position, reused by every place query.
  mutable std::vector<uint64_t> marks_;
};
