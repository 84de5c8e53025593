/*
 * Looks frames up by name in the shared frame cache, which loadSheet fills. A sheet has to be
 * loaded before its frames are asked for, or the helpers fall back to blank pictures.
 */
#include "guide/GuideArt.h"

#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace guideart {

void loadSheet(const std::string& sheet) { engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet); }

bool hasFrame(const std::string& frame) {
  return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame) != nullptr;
}

engine::Sprite* sprite(const std::string& frame) {
  return hasFrame(frame) ? engine::Sprite::createWithSpriteFrameName(frame) : engine::Sprite::create();
}

engine::NineSliceSprite* nineSlice(const std::string& frame, const engine::Rect& capInsets) {
  engine::NineSliceSprite* box = hasFrame(frame) ? engine::NineSliceSprite::createWithSpriteFrameName(frame, capInsets)
                                                 : engine::NineSliceSprite::create();
  // The blank box was made without insets, so it gets them here.
  if (box && !hasFrame(frame)) box->setCapInsets(capInsets);
  return box;
}

void setFrame(engine::Sprite* sprite, const std::string& frame) {
  // A null sprite is ignored, and an unknown frame leaves the current picture.
  if (!sprite) return;
  if (engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)) {
    sprite->setSpriteFrame(found);
  }
}

}  // namespace guideart
