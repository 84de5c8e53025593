/*
 * Builds frames from sheet data or a whole texture, checking the sizes before any field is set.
 */
#include "engine/textures/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const std::string& textureKey, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
  return createAutoreleased<SpriteFrame>(texture, textureKey, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
  if (!texture) return nullptr;
  const Size size = texture->getContentSize();
  return create(texture, texture->getKey(), Rect(0, 0, size.width, size.height), false, Vec2(), size);
}

bool SpriteFrame::init(Texture2D* texture, const std::string& textureKey, const Rect& rect, bool rotated,
                       const Vec2& offset, const Size& originalSize) {
  // Zero sizes pass; only negative ones are refused.
  if (rect.size.width < 0 || rect.size.height < 0 || originalSize.width < 0 || originalSize.height < 0) return false;
  texture_ = texture;
  // A present texture's own key wins over the one passed in, which serves only to name the picture
  // when the texture is absent.
  textureKey_ = texture ? texture->getKey() : textureKey;
  rect_ = rect;
  rotated_ = rotated;
  offset_ = offset;
  originalSize_ = originalSize;
  return true;
}

}  // namespace engine
