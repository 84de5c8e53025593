/*
 * Builds an inline picture by resolving the image id to a frame name and hanging a scaled sprite
 * of that frame under the node.
 */
#include "Common/component/EfRichTextNodeImg.h"

#include "Common/component/EfRichTextStyle.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

EfRichTextNodeImg* EfRichTextNodeImg::create(int32_t start, int32_t imageId, float scale) {
  auto* node = new EfRichTextNodeImg(start);
  if (!node->init() || !node->initWithImage(imageId, scale)) {
    node->release();
    return nullptr;
  }
  node->autorelease();
  return node;
}

bool EfRichTextNodeImg::initWithImage(int32_t imageId, float scale) {
  imageId_ = imageId;
  setType(Type_Image);
  // Must come before the cache is asked: the first `get()` loads the sheets.
  const std::string name = EfRichTextStyle::get()->getImgNameById(imageId);
  // A missing picture still counts as success, so `create` returns an empty node, not null.
  if (name.empty() || !engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name)) return true;
  engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(name);
  if (!picture) return true;
  picture->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  picture->setIgnoreAnchorPointForPosition(false);
  picture->setScale(scale);
  addChild(picture);
  picture_ = picture;
  // Read after `setScale`, since the bounding box includes the scale.
  setContentSize(picture->getBoundingBox().size);
  return true;
}
