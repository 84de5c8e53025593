/*
 * Cuts the battle map's picture from sprite sheets and lays it out as a grid of child sprites,
 * once, at creation. The factory initialises the node and then runs the layout, which loads the
 * sheets, measures one tile, derives the grid from the map size and places each picture it can
 * find. The sprite frame cache is shared, so the layout relies on its sheets being loaded before
 * any frame is looked up.
 */
#include "battle/scene/BattleMapLayer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

constexpr const char* kTag = "BattleMapLayer";

std::string sheetName(int mapId, int sheet) {
  char name[64];
  std::snprintf(name, sizeof name, "battle/mapLayer/%d/map%d.plist", mapId, sheet);
  return name;
}

std::string frameName(int row, int column) {
  char name[32];
  std::snprintf(name, sizeof name, "map-%d-%d.png", row, column);
  return name;
}

}  // namespace

BattleMapLayer* BattleMapLayer::create(const int& mapId, const engine::Size& mapSize, const float& scale) {
  auto* layer = new BattleMapLayer();
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  // The result is ignored on purpose of this path: a map without usable tiles still gets a layer,
  // just an empty one.
  layer->initMapBG(mapId, mapSize, scale);
  layer->autorelease();
  return layer;
}

bool BattleMapLayer::initMapBG(const int& mapId, const engine::Size& mapSize, const float& scale) {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  int sheets = 0;
  while (frames.addSpriteFramesWithFile(sheetName(mapId, sheets))) ++sheets;

  // The first tile only measures; it is not shown.
  engine::SpriteFrame* first = frames.getSpriteFrameByName(frameName(0, 0));
  const engine::Size tileSize = first != nullptr ? first->getOriginalSize() : engine::Size();
  const float tileWidth = tileSize.width * scale;
  const float tileHeight = tileSize.height * scale;
  // Written as a negated "greater than" so that a NaN size is refused along with zero and negative
  // ones.
  if (!(tileWidth > 0.0f) || !(tileHeight > 0.0f)) {
    // Without a tile size the grid cannot be laid (and would divide by zero).
    IV_LOGW(kTag, "map %d: no usable \"%s\" in %d sheet(s); the map has no background", mapId,
            frameName(0, 0).c_str(), sheets);
    return false;
  }
  // Rounding up covers a partly filled last column or row: a map 1000 wide with tiles 300 wide
  // gives 3.33, so 4 columns.
  const int columns = static_cast<int>(std::ceil(mapSize.width / tileWidth));
  const int rows = static_cast<int>(std::ceil(mapSize.height / tileHeight));
  int missing = 0;
  std::string firstMissing;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      const std::string name = frameName(row, column);
      if (frames.getSpriteFrameByName(name) == nullptr) {
        // Only the first missing name is kept, so a map with many gaps costs one log line after
        // the loop.
        if (missing++ == 0) firstMissing = name;
        continue;
      }
      engine::Sprite* tile = engine::Sprite::createWithSpriteFrameName(name);
      tile->setScale(scale);
      tile->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
      // Each picture hangs from its row's top edge, so a shorter last row
      // still lines up with the rows above it.
      const float ownHeight = tile->getContentSize().height * scale;
      // With a map 1000 high and tiles 300 high, row 3 has its top edge at 100; a picture only 100
      // high then gets y = 0.
      tile->setPosition(engine::Vec2(column * tileWidth, mapSize.height - row * tileHeight - ownHeight));
      addChild(tile);
    }
  }
  if (missing > 0) {
    IV_LOGW(kTag, "map %d: %d of %d background pictures are missing (the first is \"%s\"); they leave gaps", mapId,
            missing, columns * rows, firstMissing.c_str());
  }
  return true;
}
