/*
 * Does its work in onEnter(), when the parent whose size decides the number of tiles is known, and
 * leaves the layer empty if the parent or the frame is missing.
 */
#include "Common/component/CommonListCycleBg.h"

#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"

CommonListCycleBg* CommonListCycleBg::create() { return engine::createAutoreleased<CommonListCycleBg>(); }

void CommonListCycleBg::onEnter() {
  Layer::onEnter();
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  frames.addSpriteFramesWithFile(kSheet);
  engine::SpriteFrame* frame = frames.getSpriteFrameByName(kTileFrame);
  if (!getParent() || !frame) return;
  const engine::Size area = getParent()->getContentSize();
  const engine::Size tile = frame->getOriginalSize();
  // Written as a negated comparison so that NaN is turned away along with zero, which would
  // otherwise be a divisor below.
  if (!(tile.width > 0.0f) || !(tile.height > 0.0f)) return;
  // The casts drop the fraction: a width of 100 with tiles of 30 gives 3 columns, 90 of content
  // and a margin of 5 on either side.
  const int rows = static_cast<int>(area.height / tile.height);
  const int columns = static_cast<int>(area.width / tile.width);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
      sprite->setPosition(tile.width * 0.5f + column * tile.width, tile.height * 0.5f + row * tile.height);
      addChild(sprite);
    }
  }
  const engine::Size content(columns * tile.width, rows * tile.height);
  setContentSize(content);
  setPosition((area.width - content.width) * 0.5f, (area.height - content.height) * 0.5f);
}
