// Reading the map file: the grid, the tile existence rule, the flags, the
// coordinate conversions and the map size, and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "MapTestSupport.h"
#include "battle/map/MapManager.h"
#include "engine/platform/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using maptest::MapBytes;

// A 20 × 20 map with one obstacle over tiles (8..11, 8..11), written byte by byte.
const std::string kSmallMap(
    "\x08\x00\x00\x00\x01\x00\x00\x00\x14\x00\x00\x00\x18\x00\x00\x00"
    "\x02\x00\x00\x00\x04\x00\x00\x00\x5e\x01\x7e\x00\xea\x01\xd2\x00"
    "\x5e\x01\x26\x01\xd2\x00\xd2\x00\x48\x00\x00\x00\x03\x00\x00\x00"
    "\x10\x00\x00\x00\x08\x00\x08\x00\x08\x00\x09\x00\x08\x00\x0a\x00"
    "\x08\x00\x0b\x00\x09\x00\x08\x00\x09\x00\x09\x00\x09\x00\x0a\x00"
    "\x09\x00\x0b\x00\x0a\x00\x08\x00\x0a\x00\x09\x00\x0a\x00\x0a\x00"
    "\x0a\x00\x0b\x00\x0b\x00\x08\x00\x0b\x00\x09\x00\x0b\x00\x0a\x00"
    "\x0b\x00\x0b\x00",
    116);

// The bytes go over as pointer and size, so zero bytes inside the string do not end the data
// early.
void load(MapManager& map, const std::string& bytes) {
  map.initWithData(3, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The scan runs two tiles past the grid on each side, so a lookup that gave a tile outside the
// grid would raise the count. A map without a grid is still probed, from -2 to 1.
int countTiles(const MapManager& map) {
  int count = 0;
  for (int i = -2; i < map.getTilesPerSide() + 2; ++i) {
    for (int j = -2; j < map.getTilesPerSide() + 2; ++j) count += map.getTileData(i, j) != nullptr ? 1 : 0;
  }
  return count;
}

// Each record of the fixture is a four-byte length, an eight-byte header with type and count, and
// four bytes for each item. The grid record has no items and takes 12 bytes, the obstacle with
// four corners 28 and the 16 tiles 76, together 116.
TEST(MapFile, SmallFixtureBuildsGridObstacleAndFlags) {
  MapManager map;
  load(map, kSmallMap);
  EXPECT_EQ(map.getMapId(), 3);
  EXPECT_EQ(map.getTilesPerSide(), 20);
  EXPECT_EQ(map.getHalfSide(), 10);
  EXPECT_EQ(map.getMapSize(), engine::Size(700, 420));
  // These are the 400 cells less the four cut corners: 45 cells with i + j < 9, 36 with i + j >
  // 30, and 45 on each side where i and j differ by more than 10.
  EXPECT_EQ(countTiles(map), 229);
  ASSERT_EQ(map.getObstacles().size(), 1u);
  // The corners follow from x = 35 × (tx − ty + 10) and y = 21 × (tx + ty − 10): tile corner (12,
  // 8) gives (490, 210).
  EXPECT_EQ(map.getObstacles()[0], (MapPolygon{{350, 126}, {490, 210}, {350, 294}, {210, 210}}));
  // The builder must give the hand-written bytes exactly, which lets the other tests build their
  // files with it.
  EXPECT_EQ(maptest::MapBytes().grid(20).obstacle(maptest::tileRectPolygon(map, 8, 8, 12, 12))
                .tiles(3, maptest::tileRectItems(8, 8, 12, 12)).bytes(),
            kSmallMap);
  for (int i = 0; i < 20; ++i) {
    for (int j = 0; j < 20; ++j) {
      const TileData* tile = map.getTileData(i, j);
      if (tile == nullptr) continue;
      const bool inside = i >= 8 && i < 12 && j >= 8 && j < 12;
      EXPECT_EQ(tile->block, inside ? 1 : 0) << i << "," << j;
      EXPECT_EQ(tile->used, inside ? 1 : 0);
      EXPECT_EQ(tile->fixedUsed, inside ? 1 : 0);
      EXPECT_EQ(tile->noStand, 0);
      EXPECT_EQ(tile->viewBlock, 0);
      // The id stays -1 even on the tiles under the obstacle polygon.
      EXPECT_EQ(tile->obstacleId, -1);
      EXPECT_EQ(tile->tileX, float(i));
      EXPECT_EQ(tile->tileY, float(j));
    }
  }
}

TEST(MapFile, TileExistsExactlyInsideTheDiamond) {
  struct Case {
    int n, x, y;
    bool exists;
  };
  // For N = 20, H is 10: (9, 0) lies on the lower limit H − 1 = 9 and (8, 0) falls just short,
  // while (19, 11) meets the upper limit N + H = 30. (20, 10) satisfies all four inequalities and
  // is refused only because index 20 is outside the grid. An odd N rounds H down, so N = 7 works
  // with H = 3.
  const Case cases[] = {
      {20, 0, 0, false},  {20, 9, 0, true},    {20, 10, 0, true},  {20, 8, 0, false}, {20, 0, 9, true},
      {20, 19, 11, true}, {20, 19, 19, false}, {20, 11, 0, false}, {20, 19, 9, true}, {20, 20, 10, false},
      {20, -1, 10, false}, {100, 0, 0, false}, {100, 50, 0, true}, {100, 49, 0, true}, {100, 48, 0, false},
      {100, 99, 51, true}, {100, 99, 52, false}, {7, 3, 0, true},  {7, 6, 6, false},  {7, 6, 3, true},
  };
  for (const Case& c : cases) {
    MapManager map;
    load(map, MapBytes().grid(c.n).bytes());
    EXPECT_EQ(map.getTileData(c.x, c.y) != nullptr, c.exists) << "N=" << c.n << " (" << c.x << "," << c.y << ")";
  }
  // The rule, counted over whole grids.
  for (int n : {2, 3, 4, 20, 21, 100}) {
    MapManager map;
    load(map, MapBytes().grid(n).bytes());
    const int h = n / 2;
    int expected = 0;
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) expected += (i + j >= h - 1 && i + j <= n + h && i - j <= h && j - i <= h) ? 1 : 0;
    }
    EXPECT_EQ(countTiles(map), expected) << n;
  }
}

// The expected pairs follow x = 35 × (tx − ty + H) and y = 21 × (tx + ty − H). Point (70, 0) is
// tile (1, 19), since 35 × (1 − 19 + 20) = 70 and 21 × (1 + 19 − 20) = 0. A whole tile coordinate
// is a tile's corner, not its centre.
TEST(MapFile, ConversionsMatchTheTileGeometry) {
  MapManager map;
  load(map, MapBytes().grid(40).bytes());  // H = 20
  struct Case {
    engine::Vec2 point, tile;
  };
  const Case cases[] = {
      {{0, 0}, {0, 20}},        {{700, 0}, {10, 10}},   {{35, 21}, {1, 20}},  {{-35, 21}, {0, 21}},
      {{0, 42}, {1, 21}},       {{1400, 840}, {40, 20}}, {{70, 0}, {1, 19}},  {{350, 210}, {10, 20}},
  };
  for (const Case& c : cases) {
    const engine::Vec2 tile = map.pointToTile(c.point);
    EXPECT_FLOAT_EQ(tile.x, c.tile.x) << c.point.x << "," << c.point.y;
    EXPECT_FLOAT_EQ(tile.y, c.tile.y) << c.point.x << "," << c.point.y;
    // The way back starts from the expected tile, not from the result above, so an error in one
    // conversion cannot cancel out an error in the other.
    const engine::Vec2 back = map.tileToPoint(c.tile);
    EXPECT_NEAR(back.x, c.point.x, 1e-3);
    EXPECT_NEAR(back.y, c.point.y, 1e-3);
  }
  // One step in tile x is (+35, +21) points, in tile y (−35, +21); centres lie 21 points above.
  const engine::Vec2 base = map.tileToPoint({12, 7});
  EXPECT_EQ(map.tileToPoint({13, 7}) - base, engine::Vec2(35, 21));
  EXPECT_EQ(map.tileToPoint({12, 8}) - base, engine::Vec2(-35, 21));
  EXPECT_EQ(map.tileCenter(12, 7), base + engine::Vec2(0, 21));
  // Round trips over the map.
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> x(0, 1400), y(0, 840);
  for (int k = 0; k < 2000; ++k) {
    const engine::Vec2 p(x(rng), y(rng));
    const engine::Vec2 back = map.tileToPoint(map.pointToTile(p));
    EXPECT_NEAR(back.x, p.x, 2e-3);
    EXPECT_NEAR(back.y, p.y, 2e-3);
  }
}

TEST(MapFile, TileBlocksSetTheirFlagsOnExistingTilesOnly) {
  MapManager map;
  // Block type 3 sets block, used and fixedUsed, type 4 sets noStand and type 5 viewBlock. (0, 0)
  // and (19, 19) are in the grid's cut corners, (-3, 4) and (30, 2) outside the grid; there is no
  // tile to write to.
  load(map, MapBytes()
                .tiles(3, {{5, 5}})  // before the grid: no effect
                .grid(20)
                .tiles(3, {{5, 6}, {0, 0}, {-3, 4}, {30, 2}})
                .tiles(4, {{7, 7}, {5, 6}})
                .tiles(5, {{9, 9}, {19, 19}})
                .bytes());
  const TileData* blocked = map.getTileData(5, 6);
  ASSERT_NE(blocked, nullptr);
  // A sum of 4 needs all four flags: the type 4 block adds noStand and leaves standing what the
  // type 3 block set.
  EXPECT_EQ(blocked->block + blocked->used + blocked->fixedUsed + blocked->noStand, 4);
  EXPECT_EQ(map.getTileData(5, 5)->block, 0);
  const TileData* noStand = map.getTileData(7, 7);
  EXPECT_EQ(noStand->noStand, 1);
  EXPECT_EQ(noStand->block, 0);
  EXPECT_EQ(map.getTileData(9, 9)->viewBlock, 1);
  EXPECT_EQ(map.getTileData(9, 9)->block, 0);
}

TEST(MapFile, ObstacleBlocksFollowTheirFlag) {
  MapManager map;
  // The flags 1 and -1 drop a block before its count is compared with its length: 99 items are
  // announced in a record with room for one, yet reading goes on to the obstacles after it.
  load(map, MapBytes()
                .grid(20)
                .obstacle({{1, 2}, {3, 4}, {5, 6}}, 1)  // skipped
                .record(12, MapBytes::block(2, -1, 99, {{1, 1}}))  // skipped, whatever its count says
                .obstacle({})                          // an empty polygon
                .obstacle({{-7, 8}, {9, -10}, {32767, -32768}})
                .bytes());
  ASSERT_EQ(map.getObstacles().size(), 2u);
  EXPECT_TRUE(map.getObstacles()[0].empty());
  EXPECT_EQ(map.getObstacles()[1], (MapPolygon{{-7, 8}, {9, -10}, {32767, -32768}}));
}

TEST(MapFile, SecondGridBlockReplacesTheFirst) {
  MapManager map;
  // Tile (10, 10) exists in both grids, so its cleared flag shows that the tiles were made anew
  // and not carried over.
  load(map, MapBytes().grid(20).tiles(3, {{10, 10}}).grid(30).bytes());
  EXPECT_EQ(map.getTilesPerSide(), 30);
  EXPECT_EQ(map.getMapSize(), engine::Size(1050, 630));
  EXPECT_EQ(map.getTileData(10, 10)->block, 0);
}

struct DamagedCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::string bytes;
  int tilesPerSide;      // what the reading kept
  size_t obstacles;
  bool blockedTileKept;  // tile (10, 10) of the blocks before the damage
  const char* logged;    // a line that names the damage; empty for none
};

class DamagedMapFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedMapFile, KeepsWhatCameBeforeTheDamage) {
  const DamagedCase& c = GetParam();
  // The capture has to exist before the load, or the lines written during reading would be missed.
  testsupport::LogCapture log;
  MapManager map;
  load(map, c.bytes);
  EXPECT_EQ(map.getTilesPerSide(), c.tilesPerSide);
  EXPECT_EQ(map.getObstacles().size(), c.obstacles);
  const TileData* tile = map.getTileData(10, 10);
  // A missing tile counts as not blocked, which covers the cases that end with no grid or a grid
  // of one.
  EXPECT_EQ(tile != nullptr && tile->block == 1, c.blockedTileKept);
  if (*c.logged) {
    EXPECT_TRUE(log.contains(c.logged)) << c.name;
  }
  EXPECT_EQ(map.getMapSize(), engine::Size(35.0f * c.tilesPerSide, 21.0f * c.tilesPerSide));
}

// The obstacle is the last record, so cutting three bytes off the end loses it alone and leaves
// the grid and the blocked tile.
const std::string kGood = MapBytes().grid(20).tiles(3, {{10, 10}}).obstacle({{0, 0}, {10, 0}, {0, 10}}).bytes();

// The cut must not exceed the length: the unsigned subtraction would wrap and substr would return
// the whole string.
std::string truncated(const std::string& bytes, size_t cut) { return bytes.substr(0, bytes.size() - cut); }

// Where a valid obstacle follows the damage, the count stays 1: reading stops there instead of
// skipping ahead. The count 0x40000001 times four bytes is 0x100000004, which wraps to 4 in 32
// bits and with the eight-byte header would match the record length of 12. A grid of 937 would be
// 35 × 937 = 32795 points wide, past the int16 limit of 32767, while 936 gives 32760. A refused
// grid after good blocks leaves the first grid in place, unlike a valid second one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedMapFile,
    ::testing::Values(
        DamagedCase{"empty", "", 0, 0, false, ""},
        DamagedCase{"whole", kGood, 20, 1, true, ""},
        DamagedCase{"stray_bytes", kGood + std::string("\x01\x02", 2), 20, 1, true, "stray bytes"},
        DamagedCase{"truncated_obstacle", truncated(kGood, 3), 20, 0, true, "does not fit"},
        DamagedCase{"zero_length", MapBytes().raw(kGood).record(0, "").obstacle({{1, 1}, {2, 2}, {3, 1}}).bytes(), 20, 1,
                    true, "record length 0"},
        DamagedCase{"negative_length", MapBytes().raw(kGood).record(-5, "abcdefgh").bytes(), 20, 1, true,
                    "record length -5"},
        DamagedCase{"huge_length", MapBytes().raw(kGood).record(0x7fffffff, "abc").bytes(), 20, 1, true,
                    "does not fit"},
        DamagedCase{"block_shorter_than_header", MapBytes().raw(kGood).record(6, std::string("\x02\x00\x00\x00\x01\x00", 6)).bytes(),
                    20, 1, true, "shorter than its header"},
        DamagedCase{"count_beyond_block",
                    MapBytes().raw(kGood).record(12, MapBytes::block(2, 0, 5, {{1, 1}})).bytes(), 20, 1, true,
                    "announces 5 items in 12 bytes"},
        DamagedCase{"count_below_block",
                    MapBytes().raw(kGood).record(16, MapBytes::block(3, 0, 1, {{1, 1}, {2, 2}})).bytes(), 20, 1, true,
                    "announces 1 items in 16 bytes"},
        DamagedCase{"negative_count",
                    MapBytes().raw(kGood).record(8, MapBytes::block(4, 0, -1, {})).bytes(), 20, 1, true,
                    "announces -1 items"},
        DamagedCase{"huge_count",
                    MapBytes().raw(kGood).record(12, MapBytes::block(5, 0, 0x40000001, {{1, 1}})).bytes(), 20, 1,
                    true, "announces 1073741825 items"},
        DamagedCase{"unknown_type", MapBytes().raw(kGood).record(8, MapBytes::block(6, 0, 0, {})).obstacle({{1, 1}, {2, 2}, {3, 1}}).bytes(),
                    20, 1, true, "unknown block type 6"},
        DamagedCase{"negative_grid", MapBytes().grid(-4).raw(kGood).bytes(), 0, 0, false, "grid size -4"},
        DamagedCase{"absurd_grid", MapBytes().grid(0x7fffffff).bytes(), 0, 0, false, "grid size 2147483647"},
        DamagedCase{"grid_too_large_for_int16_points", MapBytes().grid(937).bytes(), 0, 0, false, "grid size 937"},
        DamagedCase{"absurd_grid_after_good_blocks", MapBytes().raw(kGood).grid(1 << 20).bytes(), 20, 1, true,
                    "grid size 1048576"},
        DamagedCase{"grid_of_one", MapBytes().grid(1).bytes(), 1, 0, false, ""},
        DamagedCase{"length_field_cut", MapBytes().raw(kGood).raw(std::string("\x08\x00", 2)).bytes(), 20, 1, true,
                    "stray bytes"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST(MapFile, InitReadsTheFileThroughTheSearchPaths) {
  testsupport::TempDir dir;
  std::string file = MapBytes().grid(20).tiles(5, {{4, 9}}).bytes();
  engine::FileUtils& files = engine::FileUtils::getInstance();
  ASSERT_TRUE(files.createDirectory(dir.path() + "mapData"));
  dir.write("mapData/42.md", file);
  // The search paths belong to the shared FileUtils instance, so they are put back before the
  // checks. The one ASSERT comes before the change and cannot leave it in force.
  const std::vector<std::string> saved = files.getSearchPaths();
  files.setSearchPaths({dir.path()});
  MapManager map;
  map.init(42);
  MapManager missing;
  // Capturing starts after the first load, so the logged line can only come from the missing file.
  testsupport::LogCapture log;
  missing.init(43);
  files.setSearchPaths(saved);

  EXPECT_EQ(map.getMapId(), 42);
  EXPECT_EQ(map.getTilesPerSide(), 20);
  EXPECT_EQ(map.getTileData(4, 9)->viewBlock, 1);
  // A failed load still takes the id, but leaves a map without tiles.
  EXPECT_EQ(missing.getMapId(), 43);
  EXPECT_EQ(missing.getTilesPerSide(), 0);
  EXPECT_EQ(missing.getTileData(0, 0), nullptr);
  EXPECT_TRUE(log.contains("mapData/43.md is missing or empty"));
}

}  // namespace
