#pragma once
// A picture cut into nine parts by its cap insets: the corners keep their
// size, the edges stretch along one axis and the centre along both, so a small
// frame can back a panel or button of any size. The cap insets are the centre
// rectangle in the picture's own (original) pixels; a zero rectangle means the
// middle third. The preferred size is the size the sprite is drawn at (its
// content size). With nine-slice mode off, the whole picture simply scales.
#include <array>
#include <string>

#include "engine/sprite/Sprite.h"

namespace engine {

class NineSliceSprite : public Sprite {
 public:
  static NineSliceSprite* create();
  static NineSliceSprite* create(const std::string& filename);
  static NineSliceSprite* create(const std::string& filename, const Rect& capInsets);
  static NineSliceSprite* createWithSpriteFrameName(const std::string& frameName);
  static NineSliceSprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);
  static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());

  void setCapInsets(const Rect& capInsets);
  // The centre rectangle as given (zero: the middle third is used).
  const Rect& getCapInsets() const { return capInsets_; }
  // The centre rectangle in use, in original pixels.
  Rect getEffectiveCapInsets() const;
  float getInsetLeft() const;
  float getInsetTop() const;
  float getInsetRight() const;
  float getInsetBottom() const;
  void setInsetLeft(float inset);
  void setInsetTop(float inset);
  void setInsetRight(float inset);
  void setInsetBottom(float inset);

  // The drawn size; zero keeps the original size.
  void setPreferredSize(const Size& size);
  Size getPreferredSize() const { return getContentSize(); }
  // The picture's own size (the frame's original size, or the texture rectangle's).
  Size getOriginalSize() const { return originalSize_; }

  void setNineSliceEnabled(bool enabled) { nineSliceEnabled_ = enabled; }
  bool isNineSliceEnabled() const { return nineSliceEnabled_; }

  // Keeps the preferred size when the picture changes.
  void setSpriteFrame(SpriteFrame* frame) override;
  using Sprite::setSpriteFrame;
  void setContentSize(const Size& size) override;

  // The nine destination rectangles in node space, row by row from the bottom
  // left (bottom-left, bottom, bottom-right, left, centre, right, top-left,
  // top, top-right). Parts that would be negative shrink to zero: when the
  // preferred size is smaller than the two caps together, the caps share it
  // in proportion.
  std::array<Rect, 9> getSliceRects() const;

  bool initWithFile(const std::string& filename, const Rect& capInsets);
  bool initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);
  bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

 protected:
  const char* drawKind() const override { return "NineSliceSprite"; }

 private:
  void rememberOriginalSize();

  Rect capInsets_;
  Size originalSize_;
  Size preferredSize_;
  bool nineSliceEnabled_ = true;
  bool applyingPicture_ = false;
};

}  // namespace engine
