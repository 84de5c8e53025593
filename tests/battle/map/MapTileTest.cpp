// The tile grid at work: occupancy bookkeeping of units, the tile queries,
// the pass and stand tests and the free-tile searches.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "MapTestSupport.h"
#include "battle/map/MapManager.h"

namespace {

using maptest::FakeUnit;
using maptest::MapBytes;

class MapTiles : public ::testing::Test {
 protected:
  // 20 × 20 (H = 10): tile (12, 12) blocked, (13, 13) no-stand.
  void SetUp() override { MapBytes().grid(20).tiles(3, {{12, 12}}).tiles(4, {{13, 13}}).loadInto(map); }

  FakeUnit soldierAt(float x, float y, float radius = 10) {
    FakeUnit s;
    s.unitClass = MapUnit::kClassSoldier;
    s.tile = engine::Vec2(x, y);
    s.radius = radius;
    return s;
  }

  std::vector<std::pair<int, int>> tilesListing(const MapUnit* unit) const {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < 20; ++i) {
      for (int j = 0; j < 20; ++j) {
        const TileData* tile = map.getTileData(i, j);
        if (tile == nullptr) continue;
        for (const MapUnit* listed : tile->units) {
          if (listed == unit) out.push_back({i, j});
        }
      }
    }
    return out;
  }

  void blockTile(int x, int y) { map.getTileData(x, y)->block = 1; }

  MapManager map;
};

TEST_F(MapTiles, SoldierIsListedOnEveryTileItsFootprintTouches) {
  struct Case {
    float x, y, radius;
    std::vector<std::pair<int, int>> tiles;
  };
  // r = radius / 42 widens the tile by r on each side, bounds included.
  const std::vector<Case> cases = {
      {5.5f, 9.5f, 10, {{5, 9}}},
      {6.0f, 9.5f, 0, {{5, 9}, {6, 9}}},  // on the edge between two tiles
      {6.0f, 10.0f, 0, {{5, 9}, {5, 10}, {6, 9}, {6, 10}}},
      {5.25f, 9.5f, 10.5f, {{4, 9}, {5, 9}}},  // r = 0.25 reaches the edge exactly
      {5.375f, 9.5f, 10.5f, {{5, 9}}},
      // r = 0.5 from a tile's middle reaches both neighbours' far edges.
      {5.5f, 9.5f, 21, {{4, 8}, {4, 9}, {4, 10}, {5, 8}, {5, 9}, {5, 10}, {6, 8}, {6, 9}, {6, 10}}},
      {5.5f, 9.9f, 21, {{4, 9}, {4, 10}, {5, 9}, {5, 10}, {6, 9}, {6, 10}}},
  };
  for (const Case& c : cases) {
    FakeUnit s = soldierAt(c.x, c.y, c.radius);
    map.updateMap(&s, true);
    EXPECT_EQ(tilesListing(&s), c.tiles) << c.x << "," << c.y << " r=" << c.radius;
    EXPECT_EQ(s.references, static_cast<int>(c.tiles.size()));
    map.updateMap(&s, false);
    EXPECT_TRUE(tilesListing(&s).empty());
    EXPECT_EQ(s.references, 0);
  }
}

// The listed tiles against the widened-tile test written out over the 3 x 3
// around the integer tile, for places on and between tile edges (also off the
// grid and past its far side) and radii from 0 to beyond a tile.
TEST_F(MapTiles, ListedTilesAreThoseTheWidenedTileTestGivesForEveryPlace) {
  const float radii[] = {0, 1, 10, 10.5f, 17, 18.5f, 21, 30, 41.9f, 42, 63};
  int checked = 0;
  for (const float radius : radii) {
    const float r = radius / MapManager::kTileHeight;
    for (int a = -12; a <= 4 * 22; a += 1) {
      for (int b = -12; b <= 4 * 22; b += 3) {
        const engine::Vec2 t(a / 4.0f + (a % 3) * 0.0078125f, b / 4.0f + (b % 5) * 0.0001f);
        std::vector<std::pair<int, int>> expected;
        const int64_t baseX = static_cast<int64_t>(t.x), baseY = static_cast<int64_t>(t.y);
        for (int64_t i = baseX - 1; i <= baseX + 1; ++i) {
          if (!(t.x >= i - r && t.x <= i + 1 + r)) continue;
          for (int64_t j = baseY - 1; j <= baseY + 1; ++j) {
            if (!(t.y >= j - r && t.y <= j + 1 + r)) continue;
            if (map.getTileData(static_cast<int>(i), static_cast<int>(j)) != nullptr) {
              expected.push_back({static_cast<int>(i), static_cast<int>(j)});
            }
          }
        }
        FakeUnit s = soldierAt(t.x, t.y, radius);
        map.updateMap(&s, true);
        ASSERT_EQ(tilesListing(&s), expected) << t.x << "," << t.y << " radius " << radius;
        map.updateMap(&s, false);
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 3000);
}

TEST_F(MapTiles, ClearingRemovesOneEntryAndKeepsTheOthersInOrder) {
  FakeUnit a = soldierAt(5.5f, 9.5f), b = soldierAt(5.5f, 9.5f), c = soldierAt(5.5f, 9.5f);
  map.updateMap(&a, true);
  map.updateMap(&b, true);
  map.updateMap(&b, true);  // marking twice lists twice: callers clear first
  map.updateMap(&c, true);
  map.updateMap(&b, false);
  const TileUnits& units = map.getTileData(5, 9)->units;
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[0], &a);
  EXPECT_EQ(units[1], &b);
  EXPECT_EQ(units[2], &c);
  EXPECT_EQ(b.references, 1);
  for (FakeUnit* unit : {&a, &b, &c}) map.updateMap(unit, false);
  EXPECT_TRUE(units.empty());
}

// A tile's list kept inside the tile and grown onto the heap: thirteen
// soldiers on one tile, cleared and marked again in a scrambled order, keep
// the order of a plain list at every step (in the tile and past it), with
// the counts and references; the tile releases what it still lists when the
// grid goes.
TEST(MapTileLists, ListingOrderSurvivesGrowthAndRemovals) {
  constexpr int kCrowd = 13;
  std::vector<FakeUnit> crowd(kCrowd);  // outlive the map that lists them
  {
    MapManager map;
    MapBytes().grid(20).loadInto(map);
    std::vector<MapUnit*> model;
    const auto expectModel = [&](int step) {
      const TileUnits& units = map.getTileData(5, 9)->units;
      ASSERT_EQ(std::vector<MapUnit*>(units.begin(), units.end()), model) << "step " << step;
      ASSERT_EQ(units.size(), model.size());
      ASSERT_EQ(map.soldiersOnTile(5, 9), static_cast<int>(model.size()));
      for (size_t k = 0; k < model.size(); ++k) ASSERT_EQ(units[k], model[k]);
    };
    for (FakeUnit& s : crowd) {
      s.tile = engine::Vec2(5.5f, 9.5f);
      map.updateMap(&s, true);
      model.push_back(&s);
      expectModel(static_cast<int>(model.size()));
    }
    // Clear the 5th, 1st, last, ... listed; every third one is marked again.
    for (int step = 0; step < 40; ++step) {
      const size_t at = (static_cast<size_t>(step) * 5 + 4) % model.size();
      MapUnit* unit = model[at];
      map.updateMap(unit, false);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
      if (step % 3 == 0 || model.size() < 2) {
        map.updateMap(unit, true);
        model.push_back(unit);
      }
      expectModel(100 + step);
    }
    for (const FakeUnit& s : crowd) {
      const int listed = static_cast<int>(std::count(model.begin(), model.end(), &s));
      EXPECT_EQ(s.references, listed);
    }
  }
  for (const FakeUnit& s : crowd) EXPECT_EQ(s.references, 0) << "released with the grid";
}

// Moving a soldier in one pass gives exactly the lists of clearing it at its
// old tile and marking it at the new one: the same soldiers in the same order
// on every tile (one that stays on a tile goes to its list's end), the same
// counts, row bits and references. Two maps run the same walk of soldiers of
// several radii, one each way: small steps and jumps, whole-number tiles (on
// tile edges), absent tiles and off the grid, dead soldiers, one listed twice,
// one moved while not on the map.
TEST(MapSoldierMoves, OnePassMoveListsAsClearingAndMarkingAgain) {
  constexpr int kSide = 20;
  constexpr int kSoldiers = 10;
  std::vector<FakeUnit> a(kSoldiers), b(kSoldiers);  // outlive the maps that list them
  MapManager reference, moved;
  for (MapManager* map : {&reference, &moved}) MapBytes().grid(kSide).loadInto(*map);
  const float radii[] = {0, 10, 17, 17, 18.5f, 21, 30, 41.9f, 10.5f, 17};
  uint32_t seed = 29;
  const auto next = [&](uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % range;
  };
  // Quarter tiles, or whole ones (edges), sometimes off the grid or far.
  const auto pick = [&](float from) {
    switch (next(8)) {
      case 0: return static_cast<float>(next(kSide + 4)) - 2.0f;
      case 1: return static_cast<float>(next(4 * kSide + 16)) / 4.0f - 2.0f;
      case 2: return from + 1.0f;
      default: return from + (static_cast<float>(next(41)) - 20.0f) / 64.0f;
    }
  };
  for (int k = 0; k < kSoldiers; ++k) {
    for (std::vector<FakeUnit>* side : {&a, &b}) {
      (*side)[k].radius = radii[k];
      (*side)[k].tile = engine::Vec2(5.5f + k, 9.5f + (k % 3) * 0.25f);
    }
  }
  const auto expectSame = [&](int step) {
    for (int x = 0; x < kSide; ++x) {
      for (int y = 0; y < kSide; ++y) {
        const TileData* ta = reference.getTileData(x, y);
        const TileData* tb = moved.getTileData(x, y);
        ASSERT_EQ(ta == nullptr, tb == nullptr);
        if (ta == nullptr) continue;
        std::vector<size_t> listedA, listedB;
        for (const MapUnit* u : ta->units) listedA.push_back(static_cast<const FakeUnit*>(u) - a.data());
        for (const MapUnit* u : tb->units) listedB.push_back(static_cast<const FakeUnit*>(u) - b.data());
        ASSERT_EQ(listedA, listedB) << "tile " << x << "," << y << " after step " << step;
        ASSERT_EQ(moved.soldiersOnTile(x, y), static_cast<int>(listedB.size()));
      }
      ASSERT_EQ(reference.soldierTilesInRow(x, 0, 20), moved.soldierTilesInRow(x, 0, 20)) << "row " << x;
    }
    for (int k = 0; k < kSoldiers; ++k) ASSERT_EQ(a[k].references, b[k].references) << "soldier " << k;
  };
  // Soldier 9 is never marked: its first move lists it at its new tile.
  for (int k = 0; k < kSoldiers - 1; ++k) {
    reference.updateMap(&a[k], true);
    moved.updateMap(&b[k], true);
  }
  reference.updateMap(&a[3], true);  // listed twice on its tiles
  moved.updateMap(&b[3], true);
  for (int step = 0; step < 3000; ++step) {
    const int k = static_cast<int>(next(kSoldiers));
    const bool dies = next(40) == 0;
    const engine::Vec2 from = a[k].tile;
    const engine::Vec2 to(pick(from.x), pick(from.y));
    reference.updateMap(&a[k], false);
    for (FakeUnit* unit : {&a[k], &b[k]}) {
      unit->tile = to;
      if (dies) unit->hp = 0;
    }
    reference.updateMap(&a[k], true);
    moved.moveSoldier(&b[k], from);
    if (dies) {  // back to life, listed again
      a[k].hp = b[k].hp = 100;
      reference.updateMap(&a[k], true);
      moved.updateMap(&b[k], true);
    }
    expectSame(step);
  }
  // Not a soldier: left alone.
  FakeUnit wall = maptest::buildingOn(moved, 4, 8, 6, 10);
  moved.moveSoldier(&wall, engine::Vec2(1, 1));
  EXPECT_EQ(moved.getTileData(5, 9)->block, 0);
  moved.moveSoldier(nullptr, engine::Vec2(1, 1));
}

// The row bits the crowd scans agree with the tiles' counts for every window:
// rows of 140 tiles span three words, windows reach past both ends of a row.
TEST(MapSoldierRows, RowBitsAgreeWithTheCountsForEveryWindow) {
  constexpr int kSide = 140;
  MapManager map;
  MapBytes().grid(kSide).loadInto(map);
  ASSERT_EQ(map.getTilesPerSide(), kSide);
  std::vector<FakeUnit> soldiers;
  soldiers.reserve(kSide * kSide);
  for (int i = 0; i < kSide; ++i) {
    for (int j = 0; j < kSide; ++j) {
      const bool atWordEdge = j == 0 || j == 63 || j == 64 || j == 127 || j == 128 || j == kSide - 1;
      if (map.getTileData(i, j) == nullptr || !(atWordEdge || (i * 7 + j * 3) % 11 == 0)) continue;
      soldiers.emplace_back();
      soldiers.back().tile = engine::Vec2(i + 0.5f, j + 0.5f);
      soldiers.back().radius = 1;  // one tile each
    }
  }
  const auto expectAgreement = [&](const char* stage) {
    for (int x = -1; x <= kSide; ++x) {
      for (int y = -40; y <= kSide + 2; ++y) {
        for (const int count : {1, 7, 32}) {
          uint32_t expected = 0;
          for (int k = 0; k < count; ++k) {
            if (map.soldiersOnTile(x, y + k) != 0) expected |= uint32_t{1} << k;
          }
          ASSERT_EQ(map.soldierTilesInRow(x, y, count), expected) << stage << " x " << x << " y " << y << " n " << count;
        }
      }
    }
  };
  for (FakeUnit& s : soldiers) map.updateMap(&s, true);
  map.updateMap(&soldiers.front(), true);  // listed twice: one clearing leaves the bit set
  expectAgreement("marked");
  for (size_t k = 0; k < soldiers.size(); k += 2) map.updateMap(&soldiers[k], false);
  expectAgreement("half cleared");
  map.updateMap(&soldiers.front(), false);
  for (size_t k = 1; k < soldiers.size(); k += 2) map.updateMap(&soldiers[k], false);
  expectAgreement("all cleared");
  EXPECT_EQ(map.soldierTilesInRow(kSide / 2, 0, 32), 0u);
}

TEST_F(MapTiles, ObstacleIdsReadFromTheCopyAgreeWithTheTiles) {
  const auto expectAgreement = [&](const char* stage) {
    for (int x = -2; x <= 21; ++x) {
      for (int y = -2; y <= 21; ++y) {
        const TileData* tile = map.getTileData(x, y);
        ASSERT_EQ(map.obstacleIdOnTile(x, y), tile == nullptr ? -1 : tile->obstacleId) << stage << " " << x << "," << y;
      }
    }
  };
  expectAgreement("loaded");
  std::vector<uint64_t> versions{map.getObstacleIdsVersion()};
  ASSERT_EQ(map.getTileData(0, 0), nullptr);  // outside the diamond
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{5, 9}, {5, 10}, {0, 0}, {-1, 5}, {20, 5}, {10, 19}}) {
    const uint64_t before = map.getObstacleIdsVersion();
    map.setObstacleId(x, y, 40 + x);
    EXPECT_EQ(map.getObstacleIdsVersion() != before, map.getTileData(x, y) != nullptr) << "a new version: " << x << "," << y;
    if (map.getTileData(x, y) != nullptr) versions.push_back(map.getObstacleIdsVersion());
  }
  expectAgreement("set");
  EXPECT_EQ(map.obstacleIdOnTile(5, 9), 45);
  EXPECT_EQ(map.getTileData(10, 19)->obstacleId, 50);
  EXPECT_EQ(map.obstacleIdOnTile(0, 0), -1) << "an absent tile lists nothing";
  map.setObstacleId(5, 9, -1);
  expectAgreement("cleared");
  EXPECT_EQ(map.obstacleIdOnTile(5, 9), -1);
  EXPECT_EQ(map.obstacleIdOnTile(5, 10), 45);
  versions.push_back(map.getObstacleIdsVersion());
  MapBytes().grid(20).loadInto(map);  // a new grid lists no obstacle
  expectAgreement("reloaded");
  EXPECT_EQ(map.obstacleIdOnTile(5, 10), -1);
  versions.push_back(map.getObstacleIdsVersion());
  MapManager other;  // another map's ids never share a version
  MapBytes().grid(20).loadInto(other);
  versions.push_back(other.getObstacleIdsVersion());
  // Every change, of this map or another, gives a version not seen before.
  std::vector<uint64_t> distinct = versions;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_EQ(distinct.size(), versions.size());
  EXPECT_NE(versions[0], 0u) << "0 is the version of no grid";
}

TEST(TileBitRows, BitCountCountsEveryBit) {
  const std::pair<uint64_t, uint32_t> cases[] = {{0, 0},
                                                 {1, 1},
                                                 {uint64_t{1} << 63, 1},
                                                 {~uint64_t{0}, 64},
                                                 {0x5555555555555555u, 32},
                                                 {0xf0f0f0f0f0f0f0f0u, 32},
                                                 {0x8000000100000001u, 3},
                                                 {0x00000000ffffffffu, 32}};
  for (const auto& [bits, count] : cases) EXPECT_EQ(tilebits::bitCount(bits), count) << std::hex << bits;
}

TEST_F(MapTiles, DeadUnitIsClearedEvenWhenMarked) {
  FakeUnit s = soldierAt(5.5f, 9.5f);
  map.updateMap(&s, true);
  s.hp = 0;
  map.updateMap(&s, true);
  EXPECT_TRUE(tilesListing(&s).empty());
  EXPECT_EQ(s.references, 0);

  FakeUnit wall = maptest::buildingOn(map, 4, 8, 6, 10);
  map.updateMap(&wall, true);
  EXPECT_EQ(map.getTileData(5, 9)->block, 1);
  wall.hp = 0;
  map.updateMap(&wall, true);
  EXPECT_EQ(map.getTileData(5, 9)->block, 0);
  EXPECT_EQ(map.getTileData(5, 9)->used, 0);
}

TEST_F(MapTiles, BuildingsMineralsAndIgnoredClassesMarkTheirRectangles) {
  FakeUnit building = maptest::buildingOn(map, 4, 8, 7, 11);
  building.blockRect = engine::Rect(5, 9, 1, 1);  // blocks only its middle tile
  map.updateMap(&building, true);
  EXPECT_EQ(map.getTileData(4, 8)->used, 1);
  EXPECT_EQ(map.getTileData(4, 8)->block, 0);
  EXPECT_EQ(map.getTileData(5, 9)->block, 1);
  EXPECT_EQ(map.getTileData(6, 10)->used, 1);
  EXPECT_EQ(map.getTileData(7, 11)->used, 0);
  EXPECT_EQ(map.getTileData(4, 8)->fixedUsed, 0);

  FakeUnit mineral;
  mineral.unitClass = MapUnit::kClassMineral;
  mineral.useRect = mineral.blockRect = engine::Rect(8.7f, 4.2f, 2.6f, 1.9f);  // floored to (8, 4, 2, 1)
  map.updateMap(&mineral, true);
  for (const auto& t : std::vector<std::pair<int, int>>{{8, 4}, {9, 4}}) {
    const TileData* tile = map.getTileData(t.first, t.second);
    EXPECT_EQ(tile->used + tile->fixedUsed, 2) << t.first << "," << t.second;
    EXPECT_EQ(tile->block, 0);
  }
  EXPECT_EQ(map.getTileData(10, 4)->used, 0);
  EXPECT_EQ(map.getTileData(8, 5)->used, 0);

  // A building waiting for its construction marks nothing; bullets, radars and
  // class-less units are never marked.
  FakeUnit waiting = maptest::buildingOn(map, 14, 8, 16, 10);
  waiting.beforeBuildStart = true;
  map.updateMap(&waiting, true);
  EXPECT_EQ(map.getTileData(14, 8)->used, 0);
  for (int unitClass : {MapUnit::kClassNone, MapUnit::kClassBullet, MapUnit::kClassRadar}) {
    FakeUnit other = soldierAt(15.5f, 9.5f);
    other.unitClass = unitClass;
    other.useRect = other.blockRect = engine::Rect(15, 9, 1, 1);
    map.updateMap(&other, true);
    EXPECT_EQ(map.getTileData(15, 9)->used, 0);
    EXPECT_TRUE(map.getTileData(15, 9)->units.empty());
  }
}

TEST_F(MapTiles, UsedQueriesAnswerAsDocumented) {
  FakeUnit enemy = soldierAt(7.5f, 7.5f);
  enemy.team = 2;
  map.updateMap(&enemy, true);
  FakeUnit friendly = soldierAt(8.5f, 8.5f);
  map.updateMap(&friendly, true);
  FakeUnit flyer = soldierAt(9.5f, 9.5f);
  flyer.flying = true;
  flyer.team = 2;
  map.updateMap(&flyer, true);
  map.getTileData(6, 6)->used = 1;  // used, not blocked
  map.getTileData(14, 14)->block = 1;  // blocked without being fixed
  map.getTileData(14, 15)->block = 1;  // blocked and no-stand
  map.getTileData(14, 15)->noStand = 1;

  EXPECT_TRUE(map.isUsed(0, 0));  // absent
  EXPECT_TRUE(map.isUsed(12, 12));
  EXPECT_TRUE(map.isUsed(13, 13));
  EXPECT_TRUE(map.isUsed(6, 6));
  EXPECT_TRUE(map.isUsed(7, 7));
  EXPECT_FALSE(map.isUsed(9, 9));  // flying units do not use ground
  EXPECT_FALSE(map.isUsed(10, 10));
  EXPECT_FALSE(map.isUsedExclude(7, 7, &enemy));
  EXPECT_TRUE(map.isUsedExclude(7, 7, &friendly));

  struct Case {
    int x, y, code;
  };
  const Case cases[] = {{0, 0, 1}, {-5, 3, 1}, {13, 13, 1}, {12, 12, 1}, {14, 14, 2}, {14, 15, 1},
                        {6, 6, 2}, {7, 7, 3},  {8, 8, 0},   {9, 9, 0},   {10, 10, 0}};
  for (const Case& c : cases) EXPECT_EQ(map.isUsedExceptMyTeam(c.x, c.y, 1), c.code) << c.x << "," << c.y;
  EXPECT_EQ(map.isUsedExceptMyTeam(7, 7, 2), 0);
  enemy.hp = 0;  // a dead unit still listed does not count
  EXPECT_EQ(map.isUsedExceptMyTeam(7, 7, 1), 0);
  enemy.hp = 100;
  // With a rectangle, `used` counts only inside it (edges included); `block` always.
  EXPECT_EQ(map.isUsedExceptMyTeam(6, 6, 1, engine::Rect(0, 0, 5, 5)), 0);
  EXPECT_EQ(map.isUsedExceptMyTeam(6, 6, 1, engine::Rect(0, 0, 6, 6)), 2);
  EXPECT_EQ(map.isUsedExceptMyTeam(14, 14, 1, engine::Rect(0, 0, 1, 1)), 2);

  EXPECT_FALSE(map.isAreaUsed(engine::Rect(9, 9, 3, 3)));  // (9..11, 9..11)
  EXPECT_TRUE(map.isAreaUsed(engine::Rect(9, 9, 4, 4)));   // reaches (12, 12)
  EXPECT_FALSE(map.isAreaUsed(engine::Rect(10, 10, 2.4f, 2.4f)));  // round(2.4) = 2
  EXPECT_TRUE(map.isAreaUsed(engine::Rect(10, 10, 2.6f, 2.6f)));   // round(2.6) = 3
  EXPECT_EQ(map.isAreaUsedExceptMyTeam(engine::Rect(6, 6, 2, 2), 1), 2);
  EXPECT_EQ(map.isAreaUsedExceptMyTeam(engine::Rect(7, 7, 2, 2), 1), 3);
  EXPECT_EQ(map.isAreaUsedExceptMyTeam(engine::Rect(8, 8, 3, 3), 1), 0);

  EXPECT_EQ(map.isOccupy(engine::Rect(8, 8, 3, 3)), 1);
  EXPECT_EQ(map.isOccupy(engine::Rect(11, 11, 2, 2)), -2);
  EXPECT_EQ(map.isOccupy(engine::Rect(0, 0, 2, 2)), -3);
  EXPECT_EQ(map.isOccupy(12, 12, 1, 1), -2);
  EXPECT_EQ(map.isOccupy(12, 12, 3, 3), -2);  // from (11, 11)
  EXPECT_EQ(map.isOccupy(10, 10, 3, 3), 1);

  map.updateMap(&enemy, false);
  map.updateMap(&friendly, false);
  map.updateMap(&flyer, false);
}

TEST_F(MapTiles, PassingFollowsTheModes) {
  FakeUnit self = soldierAt(5.5f, 9.5f);
  FakeUnit other = soldierAt(5.5f, 9.5f);
  map.updateMap(&self, true);
  map.updateMap(&other, true);

  struct Case {
    const char* name;
    void (*setUp)(FakeUnit&);
    bool mode1, mode2, mode3;
  };
  const Case cases[] = {
      {"friend free to move", [](FakeUnit&) {}, true, false, false},
      {"friend holding", [](FakeUnit& u) { u.fightStatus = MapUnit::kStatusHold; }, false, false, false},
      {"friend standing still", [](FakeUnit& u) { u.unitStatus = MapUnit::kStatusHold; }, false, false, false},
      {"friend that cannot move", [](FakeUnit& u) { u.movable = false; }, false, false, false},
      {"enemy", [](FakeUnit& u) { u.team = 2; }, false, false, false},
      {"flying enemy", [](FakeUnit& u) {
         u.team = 2;
         u.flying = true;
       }, true, false, true},
  };
  for (const Case& c : cases) {
    FakeUnit reset = soldierAt(5.5f, 9.5f);
    other.fightStatus = reset.fightStatus;
    other.unitStatus = reset.unitStatus;
    other.movable = reset.movable;
    other.team = reset.team;
    other.flying = reset.flying;
    c.setUp(other);
    EXPECT_TRUE(map.canThrough(5, 9, &self, 0)) << c.name;
    EXPECT_EQ(map.canThrough(5, 9, &self, 1), c.mode1) << c.name;
    EXPECT_EQ(map.canThrough(5, 9, &self, 2), c.mode2) << c.name;
    EXPECT_EQ(map.canThrough(5, 9, &self, 3), c.mode3) << c.name;
    EXPECT_EQ(map.canThrough(5, 9, &self, 7), c.mode3) << c.name;
  }
  // The soldier never blocks itself; blocked and absent tiles stop every mode.
  map.updateMap(&other, false);
  EXPECT_TRUE(map.canThrough(5, 9, &self, 2));
  for (int mode : {-1, 0, 1, 2, 3}) {
    EXPECT_FALSE(map.canThrough(12, 12, &self, mode));
    EXPECT_FALSE(map.canThrough(0, 0, &self, mode));
    EXPECT_FALSE(map.canThrough(25, 3, &self, mode));
  }
  map.updateMap(&self, false);
}

TEST_F(MapTiles, StandingCoversTwoByTwoTilesForLargeSoldiers) {
  FakeUnit small = soldierAt(0, 0, 18.0f);
  FakeUnit large = soldierAt(0, 0, 20.0f);
  FakeUnit flyer = soldierAt(0, 0, 20.0f);
  flyer.flying = true;
  // (12, 12) is blocked: a large soldier cannot stand on (13, 13), (12, 13) or (13, 12).
  EXPECT_TRUE(map.canStand(13, 13, &small, 0));
  EXPECT_FALSE(map.canStand(13, 13, &large, 0));
  EXPECT_FALSE(map.canStand(12, 13, &large, 0));
  EXPECT_FALSE(map.canStand(13, 12, &large, 0));
  EXPECT_TRUE(map.canStand(14, 14, &large, 0));
  EXPECT_TRUE(map.canStand(12, 11, &large, 0));  // covers (11..12, 10..11)
  map.getTileData(11, 10)->block = 1;
  EXPECT_FALSE(map.canStand(12, 11, &large, 0));  // its (x − 1, y − 1) is blocked
  EXPECT_TRUE(map.canStand(12, 11, &small, 0));
  EXPECT_TRUE(map.canStand(12, 12, &flyer, 0));
  EXPECT_TRUE(map.canStand(0, 0, &flyer, 1));
  EXPECT_FALSE(map.canStand(12, 12, &flyer, 2));
}

TEST_F(MapTiles, StandableTileRingVisitsTheDocumentedOrder) {
  FakeUnit s = soldierAt(0, 0, 10);
  const std::vector<std::pair<int, int>> expected = {{9, 9},   {9, 11}, {10, 9},  {10, 11},
                                                     {11, 9},  {11, 11}, {9, 10}, {11, 10}};
  std::vector<std::pair<int, int>> visited;
  for (size_t k = 0; k < expected.size(); ++k) {
    const TileData* found = map.findCanStandTile(engine::Vec2(10, 10), &s, 0);
    ASSERT_NE(found, nullptr);
    visited.push_back({static_cast<int>(found->tileX), static_cast<int>(found->tileY)});
    blockTile(visited.back().first, visited.back().second);
  }
  EXPECT_EQ(visited, expected);
  // The ring of 1 is used up: the next answer lies on ring 2, starting at its corner.
  const TileData* ring2 = map.findCanStandTile(engine::Vec2(10, 10), &s, 0);
  ASSERT_NE(ring2, nullptr);
  EXPECT_EQ(ring2->tileX, 8);
  EXPECT_EQ(ring2->tileY, 8);
  // The rectangle's own tiles are never answers.
  EXPECT_EQ(map.getTileData(10, 10)->block, 0);
}

TEST_F(MapTiles, StandableTileRingGivesUpAfterEightRings) {
  FakeUnit s = soldierAt(0, 0, 10);
  for (int i = 0; i < 20; ++i) {
    for (int j = 0; j < 20; ++j) {
      if (TileData* tile = map.getTileData(i, j)) tile->block = 1;
    }
  }
  map.getTileData(10, 19)->block = 0;  // 9 rings away from (10, 10)
  EXPECT_EQ(map.findCanStandTile(engine::Vec2(10, 10), &s, 0), nullptr);
  map.getTileData(10, 18)->block = 0;  // ring 8
  const TileData* found = map.findCanStandTile(engine::Vec2(10, 10), &s, 0);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->tileY, 18);
  // Far outside the grid nothing is found, quickly.
  EXPECT_EQ(map.findCanStandTile(engine::Rect(-1e9f, 5, 2e9f, 1), &s, 0), nullptr);
}

TEST_F(MapTiles, NearestUnblockedTileSkipsRingCorners) {
  bool found = true;
  EXPECT_EQ(map.findNearestNotBlockTile(engine::Vec2(12.25f, 12.5f), 1, &found), engine::Vec2(12.25f, 12.5f));
  EXPECT_FALSE(found);
  // Block the 5 × 5 square around (10, 10) except the four corners of ring 1:
  // rings 1 and 2 never look at (±1, ±1), so nothing is found within them.
  for (int i = 8; i <= 12; ++i) {
    for (int j = 8; j <= 12; ++j) blockTile(i, j);
  }
  for (const auto& corner : std::vector<std::pair<int, int>>{{9, 9}, {11, 11}, {9, 11}, {11, 9}}) {
    map.getTileData(corner.first, corner.second)->block = 0;
  }
  EXPECT_EQ(map.findNearestNotBlockTile(engine::Vec2(10.5f, 10.5f), 3, &found), engine::Vec2(10.5f, 10.5f));
  EXPECT_FALSE(found);
  // Ring 3 begins with (x, y + 3); the answer keeps the start's fraction.
  EXPECT_EQ(map.findNearestNotBlockTile(engine::Vec2(10.5f, 10.25f), 4, &found), engine::Vec2(10.5f, 13.25f));
  EXPECT_TRUE(found);
  blockTile(10, 13);
  EXPECT_EQ(map.findNearestNotBlockTile(engine::Vec2(10.5f, 10.25f), 4, nullptr), engine::Vec2(10.5f, 7.25f));
}

TEST_F(MapTiles, FloodSearchFindsAFreeTile) {
  for (int i = 6; i <= 14; ++i) {
    for (int j = 6; j <= 14; ++j) blockTile(i, j);
  }
  struct Case {
    const char* name;
    int x, y, w, h, depth;
    engine::Vec2 expected;
  };
  const Case cases[] = {
      // (10, 15) is the first free candidate of the ring search of 30; its
      // first free neighbour answers.
      {"a blocked start moves to the nearest free tile", 10, 10, 0, 0, 6, {11, 15}},
      {"the first level tries (x + 1, y) first", 3, 10, 0, 0, 4, {4, 10}},
      {"a width alone floods from the start", 3, 10, 4, 0, 4, {4, 10}},
      {"depth 1 floods nothing and answers the start", 3, 10, 0, 0, 1, {3, 10}},
      {"a rectangle answers the first free neighbour of its tiles", 5, 10, 2, 2, 4, {5, 9}},
      {"a rectangle whose neighbours are all blocked answers its centre unflooded", 10, 10, 3, 3, 10, {10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(map.findNonBlockTile(c.x, c.y, c.w, c.h, c.depth, 2, 1), c.expected);
    // The clean-up square of side depth + 2 around the start holds no mark.
    for (int i = c.x - (c.depth + 2) / 2; i <= c.x - (c.depth + 2) / 2 + c.depth + 2; ++i) {
      for (int j = c.y - (c.depth + 2) / 2; j <= c.y - (c.depth + 2) / 2 + c.depth + 2; ++j) {
        const TileData* tile = map.getTileData(i, j);
        if (tile != nullptr) {
          ASSERT_EQ(tile->sign, 0) << i << "," << j;
        }
      }
    }
  }
}

// Only the square of side depth + max(a, b) around the start is cleared; a
// mark a wide rectangle left beyond it stays, and a later search passes over
// that tile, on every client alike.
TEST_F(MapTiles, FloodSearchClearsOnlyTheSquareAroundItsStart) {
  for (int i = 6; i <= 14; ++i) {
    for (int j = 6; j <= 14; ++j) blockTile(i, j);
  }
  // Tiles 5..14 of a 10 × 10 rectangle: (5, 5) is walked first and its free
  // neighbour (6, 5) answers; the square cleared is 8..12.
  EXPECT_EQ(map.findNonBlockTile(10, 10, 10, 10, 2, 2, 1), engine::Vec2(6, 5));
  EXPECT_EQ(map.getTileData(6, 5)->sign, 1);
  // From (5, 5) the flood passes over the marked (6, 5) and takes (4, 5).
  EXPECT_EQ(map.findNonBlockTile(5, 5, 0, 0, 3, 1, 1), engine::Vec2(4, 5));
}

}  // namespace
