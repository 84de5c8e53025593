// The packaged tables and the packaged maps agree: every battle map of the map
// table has its data file, and every robot point of a map lies on a walkable
// tile of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapTestSupport.h"
#include "battle/map/MapManager.h"
#include "engine/platform/FileUtils.h"
#include "foundation/CFGMap.h"
#include "foundation/CFGRobotMap.h"
#include "support/TempDir.h"

namespace {

class PackagedTables : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string resources = testsupport::buildResources();
    ASSERT_FALSE(resources.empty()) << "the build's Resources folder was not found";
    engine::FileUtils& files = engine::FileUtils::getInstance();
    saved_ = files.getSearchPaths();
    files.setSearchPaths({resources});
    CFGMap::load(false);
    CFGRobotMap::load(false);
  }
  void TearDown() override { engine::FileUtils::getInstance().setSearchPaths(saved_); }

 private:
  std::vector<std::string> saved_;
};

TEST_F(PackagedTables, EveryBattleMapHasItsDataAndItsRobotPointsAreWalkable) {
  ASSERT_FALSE(CFGMap::array.empty());
  for (const CFGMap& row : CFGMap::array) {
    SCOPED_TRACE("map " + std::to_string(row.id) + " on data " + std::to_string(row.mapDataId));
    MapManager map;
    map.init(row.mapDataId);
    ASSERT_GT(map.getTilesPerSide(), 1);
    int points = 0;
    for (const CFGRobotMap& point : CFGRobotMap::array) {
      if (point.mapId != row.id) continue;
      ++points;
      SCOPED_TRACE("robot point " + std::to_string(point.id));
      const TileData* tile = map.getTileData(point.x, point.y);
      ASSERT_NE(tile, nullptr) << "no such tile " << point.x << ", " << point.y;
      EXPECT_FALSE(tile->block) << "blocked tile " << point.x << ", " << point.y;
    }
    // The battle maps (not the training ground) carry points for the robots.
    if (row.value13 == 0) {
      EXPECT_GT(points, 0);
    }
  }
}

}  // namespace
