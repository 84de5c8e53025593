// The map background: how many picture tiles are laid, where, and what a
// missing sheet or frame leaves.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "battle/scene/BattleMapLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// One picture of a sheet. Row and column count from 0 at the top left and make the frame's name,
// so {4, 6, ...} is map-4-6.png; width and height give the size of its rect.
struct Frame {
  int row;
  int column;
  int width;
  int height;
};

// Writes sprite sheets of the map's background into a temporary resource
// folder and removes their frames from the shared cache afterwards.
class BattleMapLayerTest : public ::testing::Test {
 protected:
  // Makes the temporary folder the only search path, so the relative sheet paths can find nothing
  // but what the test wrote. The old paths are read before they are replaced, for the destructor
  // to put back.
  BattleMapLayerTest() : savedPaths_(engine::FileUtils::getInstance().getSearchPaths()) {
    engine::FileUtils::getInstance().setSearchPaths({folder_.path()});
  }
  // The frame cache is shared and frame names carry no map id, so a map-0-0.png left by one test
  // would be found by the next, and the test without a first tile would then find one. The pool is
  // drained first so that objects waiting for release go before their frames do.
  ~BattleMapLayerTest() override {
    engine::AutoreleasePool::getInstance().drain();
    for (const std::string& sheet : sheets_) engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(sheet);
    engine::FileUtils::getInstance().setSearchPaths(savedPaths_);
  }

  // The sheet is JSON text under a .plist name. The path is also kept in sheets_, from which the
  // destructor removes the frames.
  void writeSheet(int mapId, int sheet, const std::vector<Frame>& frames) {
    char path[64];
    std::snprintf(path, sizeof path, "battle/mapLayer/%d/map%d.plist", mapId, sheet);
    std::string text = "{\"format\": \"ironvale-sheet\", \"version\": 1, \"frames\": {";
    for (size_t i = 0; i < frames.size(); ++i) {
      char entry[96];
      // {1, 0, 512, 488} becomes "map-1-0.png": {"rect": [0, 0, 512, 488]}. All rects start at 0,0
      // and overlap, as the tests look at sizes and places and not at pixels.
      std::snprintf(entry, sizeof entry, "%s\"map-%d-%d.png\": {\"rect\": [0, 0, %d, %d]}", i == 0 ? "" : ", ",
                    frames[i].row, frames[i].column, frames[i].width, frames[i].height);
      text += entry;
    }
    text += "}}";
    folder_.write(path, text);
    sheets_.push_back(path);
  }
  // Every frame of a grid of square tiles; `last` rows and columns are included.
  static std::vector<Frame> grid(int rows, int columns, int size) {
    // Row by row, so the frame of a row and column is at row * columns + column; a test that
    // erases by index relies on this order.
    std::vector<Frame> frames;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) frames.push_back({row, column, size, size});
    }
    return frames;
  }
  // The laid tiles by frame name.
  static std::map<std::string, engine::Sprite*> tiles(const BattleMapLayer& layer) {
    // The sprites still belong to the layer, so the pointers hold only as long as it does. Two
    // tiles with one name would count once here, which is why the first test also checks
    // getChildrenCount().
    std::map<std::string, engine::Sprite*> byName;
    for (engine::Node* child : layer.getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite != nullptr) byName[sprite->getSourceName()] = sprite;
    }
    return byName;
  }

 private:
  testsupport::TempDir folder_;
  std::vector<std::string> savedPaths_;
  std::vector<std::string> sheets_;
};

TEST_F(BattleMapLayerTest, AMapOf3500By2100With512PointTilesLaysSevenColumnsAndFiveRows) {
  writeSheet(901, 0, grid(5, 7, 512));
  // 3500 / 512 is 6.8 and 2100 / 512 is 4.1; both round up, to 7 columns and 5 rows, so the map's
  // edges are covered too.
  engine::RefPtr<BattleMapLayer> layer(BattleMapLayer::create(901, engine::Size(3500.0f, 2100.0f), 1.0f));
  ASSERT_NE(layer.get(), nullptr);
  EXPECT_EQ(layer->getChildrenCount(), 35u);
  const auto laid = tiles(*layer);
  ASSERT_EQ(laid.count("map-0-0.png"), 1u);
  const engine::Sprite* topLeft = laid.at("map-0-0.png");
  EXPECT_EQ(topLeft->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
  // Places are lower left corners with y going up, while rows count down from the top: 2100 - 512
  // = 1588.
  EXPECT_EQ(topLeft->getPosition(), engine::Vec2(0.0f, 1588.0f));
  // Row 4 from the top, column 6 from the left.
  ASSERT_EQ(laid.count("map-4-6.png"), 1u);
  // This comes to (3072, -460): the last row hangs below the map's lower edge instead of being
  // squeezed into it.
  EXPECT_EQ(laid.at("map-4-6.png")->getPosition(), engine::Vec2(6.0f * 512.0f, 2100.0f - 4.0f * 512.0f - 512.0f));
}

TEST_F(BattleMapLayerTest, AShorterLastRowKeepsItsTopEdgeOnTheRows) {
  // Two rows over 1000 points: the second frame is only 488 high.
  writeSheet(902, 0, {{0, 0, 512, 512}, {1, 0, 512, 488}});
  engine::RefPtr<BattleMapLayer> layer(BattleMapLayer::create(902, engine::Size(512.0f, 1000.0f), 1.0f));
  const auto laid = tiles(*layer);
  ASSERT_EQ(laid.size(), 2u);
  const engine::Sprite* last = laid.at("map-1-0.png");
  const float top = last->getPositionY() + last->getContentSize().height;
  // The place must come from the frame's own height: 1000 - 512 - 488 = 0. With the first tile's
  // 512 it would be -24 and leave a gap of 24 points under row 0.
  EXPECT_FLOAT_EQ(top, 1000.0f - 512.0f);
  EXPECT_FLOAT_EQ(last->getPositionY(), 0.0f);
}

TEST_F(BattleMapLayerTest, SheetsLoadUntilTheFirstMissingOne) {
  // Sheet 0 has the first column, sheet 1 the second, sheet 3 the third; sheet
  // 2 is missing, so the third column never loads.
  writeSheet(903, 0, {{0, 0, 100, 100}});
  writeSheet(903, 1, {{0, 1, 100, 100}});
  writeSheet(903, 3, {{0, 2, 100, 100}});
  testsupport::LogCapture log;
  // 300 / 100 asks for three columns in one row, and only two of them are in the sheets before the
  // gap.
  engine::RefPtr<BattleMapLayer> layer(BattleMapLayer::create(903, engine::Size(300.0f, 100.0f), 1.0f));
  const auto laid = tiles(*layer);
  EXPECT_EQ(laid.size(), 2u);
  EXPECT_EQ(laid.count("map-0-2.png"), 0u);
  // Sheet 3 exists on disk, so this shows that the search ended at sheet 2 and did not skip over
  // it.
  EXPECT_FALSE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("battle/mapLayer/903/map3.plist"));
  EXPECT_TRUE(log.contains("1 of 3 background pictures are missing"));
}

TEST_F(BattleMapLayerTest, AMissingFrameLeavesAGapAndTheOthersKeepTheirPlaces) {
  std::vector<Frame> frames = grid(2, 2, 256);
  // Index 1 in a grid two columns wide is row 0, column 1.
  frames.erase(frames.begin() + 1);  // map-0-1.png
  writeSheet(904, 0, frames);
  testsupport::LogCapture log;
  engine::RefPtr<BattleMapLayer> layer(BattleMapLayer::create(904, engine::Size(512.0f, 512.0f), 1.0f));
  const auto laid = tiles(*layer);
  EXPECT_EQ(laid.size(), 3u);
  EXPECT_EQ(laid.count("map-0-1.png"), 0u);
  EXPECT_EQ(laid.at("map-1-1.png")->getPosition(), engine::Vec2(256.0f, 0.0f));
  EXPECT_TRUE(log.contains("\"map-0-1.png\""));
}

TEST_F(BattleMapLayerTest, ScaleAppliesToTileSizeAndPlaces) {
  writeSheet(905, 0, grid(2, 2, 200));
  // A tile of 200 points at scale 0.5 covers 100, so the 200 point map needs two each way.
  // Unscaled, one tile would fill it.
  engine::RefPtr<BattleMapLayer> layer(BattleMapLayer::create(905, engine::Size(200.0f, 200.0f), 0.5f));
  const auto laid = tiles(*layer);
  ASSERT_EQ(laid.size(), 4u);
  EXPECT_FLOAT_EQ(laid.at("map-0-0.png")->getScale(), 0.5f);
  EXPECT_EQ(laid.at("map-0-1.png")->getPosition(), engine::Vec2(100.0f, 100.0f));
}

TEST_F(BattleMapLayerTest, WithoutTheFirstTileNothingIsLaidAndTheLayerStillExists) {
  // The sheet has a tile for column 1, yet nothing is laid: without map-0-0.png not even the tiles
  // that are there get placed.
  writeSheet(906, 0, {{0, 1, 100, 100}});
  testsupport::LogCapture log;
  engine::RefPtr<BattleMapLayer> layer(BattleMapLayer::create(906, engine::Size(300.0f, 100.0f), 1.0f));
  ASSERT_NE(layer.get(), nullptr);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  EXPECT_TRUE(log.contains("no usable \"map-0-0.png\""));

  // No sheet was written for 907, so loading ends at once. This too gives an empty layer and not
  // null.
  engine::RefPtr<BattleMapLayer> noSheets(BattleMapLayer::create(907, engine::Size(300.0f, 100.0f), 1.0f));
  ASSERT_NE(noSheets.get(), nullptr);
  EXPECT_EQ(noSheets->getChildrenCount(), 0u);
}

}  // namespace
