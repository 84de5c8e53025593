#pragma once
// One named picture inside a sheet's texture: where it lies in the texture
// (in pixels, as if not rotated), whether it is stored turned by 90 degrees,
// how far its trimmed centre lies from the centre of the original picture, and
// the original picture's size. The texture may be absent (a sheet listed
// without its art): the frame still knows its sizes.
#include <string>

#include "engine/base/Object.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/textures/Texture2D.h"

namespace engine {

class SpriteFrame : public Object {
 public:
  static SpriteFrame* create(Texture2D* texture, const std::string& textureKey, const Rect& rect, bool rotated,
                             const Vec2& offset, const Size& originalSize);
  // The whole texture as one frame.
  static SpriteFrame* createWithTexture(Texture2D* texture);

  Texture2D* getTexture() const { return texture_.get(); }
  const std::string& getTextureKey() const { return textureKey_; }
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const Vec2& getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return originalSize_; }

  bool init(Texture2D* texture, const std::string& textureKey, const Rect& rect, bool rotated, const Vec2& offset,
            const Size& originalSize);

 private:
  RefPtr<Texture2D> texture_;
  std::string textureKey_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
};

}  // namespace engine
