/*
 * Lays a picture out as nine rectangles whose caps keep their size while the middle stretches. The
 * sprite tracks two sizes: originalSize_, taken from the picture, and preferredSize_, asked for by
 * the user. The init methods and setSpriteFrame raise applyingPicture_ around the base call so the
 * two do not mix, then call rememberOriginalSize to record the first and restore the second.
 * Insets are measured against the original size, and getSliceRects applies them to the current
 * content size.
 */
#include "engine/sprite/NineSliceSprite.h"

#include <algorithm>

namespace engine {
namespace {

template <class Init>
NineSliceSprite* makeNineSlice(Init initialise) {
  NineSliceSprite* sprite = NineSliceSprite::create();
  // The sprite is autoreleased, so a failed one needs no release here.
  if (sprite && !initialise(sprite)) return nullptr;
  return sprite;
}

// Splits `length` into (first cap, middle, last cap); caps that do not fit
// share the length in proportion and the middle is empty.
std::array<float, 3> splitAxis(float length, float firstCap, float lastCap) {
  const float caps = firstCap + lastCap;
  // A length of 100 with caps 20 and 30 gives 20, 50, 30.
  if (length >= caps) return {firstCap, length - caps, lastCap};
  // Reached only when the length is below the caps, so here it is negative; returning avoids a
  // division by zero.
  if (caps <= 0.0f) return {0.0f, 0.0f, 0.0f};
  // A length of 25 with caps 20 and 30 gives a share of 0.5, so 10, 0, 15. A negative length
  // counts as 0.
  const float share = std::max(0.0f, length) / caps;
  return {firstCap * share, 0.0f, lastCap * share};
}

}  // namespace

NineSliceSprite* NineSliceSprite::create() { return createAutoreleased<NineSliceSprite>(); }

NineSliceSprite* NineSliceSprite::create(const std::string& filename) { return create(filename, Rect()); }

NineSliceSprite* NineSliceSprite::create(const std::string& filename, const Rect& capInsets) {
  return makeNineSlice([&](NineSliceSprite* sprite) { return sprite->initWithFile(filename, capInsets); });
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& frameName) {
  return createWithSpriteFrameName(frameName, Rect());
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
  return makeNineSlice([&](NineSliceSprite* sprite) { return sprite->initWithSpriteFrameName(frameName, capInsets); });
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  return makeNineSlice([&](NineSliceSprite* sprite) { return sprite->initWithSpriteFrame(frame, capInsets); });
}

bool NineSliceSprite::initWithFile(const std::string& filename, const Rect& capInsets) {
  // While this is set, setContentSize does not take a size applied by the base class for the
  // user's preferred size.
  applyingPicture_ = true;
  const bool ok = Sprite::initWithFile(filename);
  applyingPicture_ = false;
  rememberOriginalSize();
  capInsets_ = capInsets;
  return ok;
}

bool NineSliceSprite::initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
  applyingPicture_ = true;
  const bool ok = Sprite::initWithSpriteFrameName(frameName);
  applyingPicture_ = false;
  rememberOriginalSize();
  capInsets_ = capInsets;
  return ok;
}

bool NineSliceSprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  applyingPicture_ = true;
  const bool ok = Sprite::initWithSpriteFrame(frame);
  applyingPicture_ = false;
  rememberOriginalSize();
  capInsets_ = capInsets;
  return ok;
}

void NineSliceSprite::rememberOriginalSize() {
  // Must run straight after the base class has applied the picture, while the content size is
  // still the picture's.
  originalSize_ = Sprite::getContentSize();
  // A default Size means no preference, so the sprite keeps the picture's size.
  if (preferredSize_ == Size()) return;
  Node::setContentSize(preferredSize_);
}

void NineSliceSprite::setSpriteFrame(SpriteFrame* frame) {
  // A null frame keeps the current picture and sizes.
  if (!frame) return;
  applyingPicture_ = true;
  Sprite::setSpriteFrame(frame);
  applyingPicture_ = false;
  rememberOriginalSize();
}

void NineSliceSprite::setContentSize(const Size& size) {
  Sprite::setContentSize(size);
  if (!applyingPicture_) preferredSize_ = size;
}

void NineSliceSprite::setPreferredSize(const Size& size) {
  preferredSize_ = size;
  // Calls Node directly to bypass the override above. A default Size goes back to the picture's
  // own size.
  Node::setContentSize(size == Size() ? originalSize_ : size);
}

void NineSliceSprite::setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }

Rect NineSliceSprite::getEffectiveCapInsets() const {
  // A default Rect stands for no insets set, and the picture is cut in thirds: 90 by 60 gives a
  // middle of 30 by 20 at (30, 20). This is worked out on request, so it follows a change of
  // picture.
  if (!(capInsets_ == Rect())) return capInsets_;
  const float width = originalSize_.width / 3.0f;
  const float height = originalSize_.height / 3.0f;
  return Rect(width, height, width, height);
}

// The cap insets count y from the top of the picture, as art tools do.
float NineSliceSprite::getInsetLeft() const { return getEffectiveCapInsets().origin.x; }
float NineSliceSprite::getInsetTop() const { return getEffectiveCapInsets().origin.y; }
float NineSliceSprite::getInsetRight() const {
  const Rect insets = getEffectiveCapInsets();
  // The rectangle describes the middle part, so the right cap is what remains beyond it, held at 0
  // when the middle reaches past the picture.
  return std::max(0.0f, originalSize_.width - insets.origin.x - insets.size.width);
}
float NineSliceSprite::getInsetBottom() const {
  const Rect insets = getEffectiveCapInsets();
  return std::max(0.0f, originalSize_.height - insets.origin.y - insets.size.height);
}

void NineSliceSprite::setInsetLeft(float inset) {
  // Read before capInsets_ changes, so the right cap stays put and the middle takes up the
  // difference. In a picture 90 wide cut in thirds, a left inset of 10 keeps 30 on the right and
  // makes the middle 50.
  const float right = getInsetRight();
  const Rect insets = getEffectiveCapInsets();
  capInsets_ = Rect(inset, insets.origin.y, originalSize_.width - inset - right, insets.size.height);
}

void NineSliceSprite::setInsetTop(float inset) {
  // The bottom cap is kept in the same way; storing the result also fixes the other insets that
  // came from the thirds.
  const float bottom = getInsetBottom();
  const Rect insets = getEffectiveCapInsets();
  capInsets_ = Rect(insets.origin.x, inset, insets.size.width, originalSize_.height - inset - bottom);
}

void NineSliceSprite::setInsetRight(float inset) {
  const Rect insets = getEffectiveCapInsets();
  // The left edge is the stored origin and does not move, so only the width has to be worked out
  // again.
  capInsets_ = Rect(insets.origin.x, insets.origin.y, originalSize_.width - insets.origin.x - inset, insets.size.height);
}

void NineSliceSprite::setInsetBottom(float inset) {
  const Rect insets = getEffectiveCapInsets();
  capInsets_ = Rect(insets.origin.x, insets.origin.y, insets.size.width, originalSize_.height - insets.origin.y - inset);
}

std::array<Rect, 9> NineSliceSprite::getSliceRects() const {
  const Size size = getContentSize();
  std::array<Rect, 9> rects{};
  if (!nineSliceEnabled_) {
    // Without slicing, the centre slot holds the whole sprite and the other eight stay at their
    // default.
    rects[4] = Rect(0, 0, size.width, size.height);
    return rects;
  }
  const std::array<float, 3> columns = splitAxis(size.width, getInsetLeft(), getInsetRight());
  // Bottom comes first because y grows upwards here, so row 0 is the bottom row although the
  // insets count from the top.
  const std::array<float, 3> rows = splitAxis(size.height, getInsetBottom(), getInsetTop());
  float y = 0.0f;
  for (int row = 0; row < 3; ++row) {
    float x = 0.0f;
    for (int column = 0; column < 3; ++column) {
      // Index 4 is the centre. A 90 by 60 picture cut in thirds and shown at 200 by 100 has
      // columns 30, 140, 30 and rows 20, 60, 20, so the centre is 140 by 60 at (30, 20).
      rects[static_cast<size_t>(row * 3 + column)] = Rect(x, y, columns[column], rows[row]);
      x += columns[column];
    }
    y += rows[row];
  }
  return rects;
}

}  // namespace engine
