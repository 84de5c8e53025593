// Units on the battle's tile map (the packaged 20 x 20 test ground): a soldier
// is listed on its tiles and follows its tile changes, a building marks its
// footprint and gives the map its outline, and death clears both.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UnitTestKit.h"
#include "battle/map/MapManager.h"
#include "battle/map/TileData.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

namespace {

using unittest::BattleFixture;
using unittest::ProbeUnit;

class UnitMapTest : public BattleFixture {
 protected:
  void SetUp() override {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    savedPaths_ = files.getSearchPaths();
    const std::string resources = testsupport::buildResources();
    ASSERT_FALSE(resources.empty()) << "the build's Resources/mapData folder was not found";
    files.setSearchPaths({resources});
    map().init(2);
    ASSERT_EQ(map().getTilesPerSide(), 20);
    tables.addUnit(21001, 100);
    CFGUnit& barrack = tables.addUnit(11003, 1000);
    barrack.width = 2;
    barrack.height = 2;
    barrack.blockWidth = 2;
    barrack.blockHeight = 2;
    owner = addPlayer(1, 1);
  }
  void TearDown() override { engine::FileUtils::getInstance().setSearchPaths(savedPaths_); }

  MapManager& map() { return logic->getMapManager(); }
  bool listedOn(int x, int y, const Unit* unit) {
    const TileData* tile = map().getTileData(x, y);
    if (tile == nullptr) return false;
    return std::find(tile->units.begin(), tile->units.end(), static_cast<const MapUnit*>(unit)) != tile->units.end();
  }

  BattlePlayer* owner = nullptr;

 private:
  std::vector<std::string> savedPaths_;
};

TEST_F(UnitMapTest, SoldierIsListedOnItsTileAndFollowsItsMoves) {
  ProbeUnit* soldier = probe(21001, owner, engine::Vec2(10.5f, 10.5f));
  EXPECT_TRUE(listedOn(10, 10, soldier));
  EXPECT_EQ(soldier->getPosition(), map().tileToPoint(engine::Vec2(10.5f, 10.5f)));
  soldier->setTile(engine::Vec2(12.5f, 10.5f));
  EXPECT_FALSE(listedOn(10, 10, soldier));
  EXPECT_TRUE(listedOn(12, 10, soldier));
  // A move by scene point goes through the same bookkeeping.
  soldier->setPosition(map().tileToPoint(engine::Vec2(11.5f, 9.5f)));
  EXPECT_FALSE(listedOn(12, 10, soldier));
  EXPECT_TRUE(listedOn(11, 9, soldier));
  const int references = soldier->getReferenceCount();
  soldier->setHp(0);
  soldier->onDie(nullptr, nullptr);
  EXPECT_FALSE(listedOn(11, 9, soldier));
  EXPECT_EQ(soldier->getReferenceCount(), references - 1);
}

// A soldier that moves within the tile it shares keeps its listing there,
// placed last as clearing and marking again would put it; a dead one is
// listed nowhere after its move.
TEST_F(UnitMapTest, MovingSoldierIsListedAfterThoseItSharesItsTileWith) {
  ProbeUnit* first = probe(21001, owner, engine::Vec2(10.5f, 10.5f));
  ProbeUnit* second = probe(21001, owner, engine::Vec2(10.4f, 10.6f));
  const TileData* tile = map().getTileData(10, 10);
  const auto listed = [&] { return std::vector<MapUnit*>(tile->units.begin(), tile->units.end()); };
  ASSERT_EQ(listed(), (std::vector<MapUnit*>{first, second}));
  const int references = first->getReferenceCount();
  first->setTile(engine::Vec2(10.55f, 10.5f));
  EXPECT_EQ(listed(), (std::vector<MapUnit*>{second, first}));
  EXPECT_EQ(first->getReferenceCount(), references);
  EXPECT_EQ(map().soldiersOnTile(10, 10), 2);
  second->setHp(0);
  second->setTile(engine::Vec2(10.6f, 10.5f));
  EXPECT_EQ(listed(), (std::vector<MapUnit*>{first}));
  EXPECT_EQ(map().soldiersOnTile(10, 10), 1);
}

TEST_F(UnitMapTest, BuildingMarksItsFootprintAndGivesItsOutline) {
  // The first free 2 x 2 ground of the map, (x, y) its lower corner.
  int x = -1, y = -1;
  for (int j = 2; j < 18 && x < 0; ++j) {
    for (int i = 2; i < 18 && x < 0; ++i) {
      if (!map().isUsed(i, j) && !map().isUsed(i + 1, j) && !map().isUsed(i, j + 1) && !map().isUsed(i + 1, j + 1)) {
        x = i;
        y = j;
      }
    }
  }
  ASSERT_GE(x, 0);
  Unit* barrack = born(11003, owner, engine::Vec2(float(x + 1), float(y + 1)));
  ASSERT_NE(barrack, nullptr);
  EXPECT_EQ(barrack->getBlockRect(), engine::Rect(float(x), float(y), 2.0f, 2.0f));
  EXPECT_TRUE(map().isUsed(x, y));
  EXPECT_TRUE(map().isUsed(x + 1, y + 1));
  EXPECT_TRUE(map().isBlock(x + 1, y));
  MapPolygon outline;
  ASSERT_TRUE(logic->getMapUnit(0)->getHole(&outline));
  EXPECT_EQ(outline.size(), 8u);
  barrack->setHp(0);
  barrack->onDie(nullptr, nullptr);
  EXPECT_FALSE(map().isUsed(x, y));
  EXPECT_FALSE(map().isBlock(x + 1, y));
}

}  // namespace
