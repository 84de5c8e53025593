/*
 * Renders draws in software into a float RGBA buffer and shows the result through a child sprite.
 * `begin` makes this the target of a renderer, `rasterise` blends a draw into the buffer pixel by
 * pixel, and `end` takes the target off and copies the buffer, as bytes, to the texture. During a
 * capture the buffer is therefore ahead of the texture, and `readPixel` reads the buffer. Row 0 is
 * the bottom row, since sample points rise with y.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Director.h"

namespace engine {
namespace {

// Advances with each texture made, which keeps their names distinct.
unsigned long long nextTextureNumber = 1;

// Turns a blend constant into a weight, from the source alpha or the alpha already in the target.
// An unlisted constant counts as one.
float factor(unsigned name, const Color4F& source, const float* destination) {
  switch (name) {
    case BlendFunc::kZero:
      return 0.0f;
    case BlendFunc::kOne:
      return 1.0f;
    case BlendFunc::kSrcAlpha:
      return source.a;
    case BlendFunc::kOneMinusSrcAlpha:
      return 1.0f - source.a;
    case BlendFunc::kDstAlpha:
      return destination[3];
    case BlendFunc::kOneMinusDstAlpha:
      return 1.0f - destination[3];
    default:
      return 1.0f;
  }
}

// Rounds to the nearest byte, so 0.5 gives 128. Clamping first matters because `clear` stores its
// arguments unchecked.
uint8_t toByte(float value) {
  return static_cast<uint8_t>(std::lround(std::min(1.0f, std::max(0.0f, value)) * 255.0f));
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
  RenderTexture* texture = new RenderTexture();
  if (!texture->initWithSize(width, height)) {
    texture->release();
    return nullptr;
  }
  texture->autorelease();
  return texture;
}

bool RenderTexture::initWithSize(int width, int height) {
  // The upper limit bounds the memory: at 8192 by 8192 the buffer holds 268,435,456 floats.
  if (!Node::init() || width <= 0 || height <= 0 || width > 8192 || height > 8192) return false;
  width_ = width;
  height_ = height;
  // The own renderer (used when the director has none) only turns draws into
  // pixels; a record nobody reads would grow with every use.
  ownRenderer_.setRecording(false);
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0.0f);
  texture_ = Texture2D::createWithPixels("RenderTexture#" + std::to_string(nextTextureNumber++), width, height,
                                         std::vector<uint8_t>(pixels_.size(), 0));
  if (!texture_) return false;
  sprite_ = Sprite::createWithTexture(texture_.get());
  if (!sprite_) return false;
  // The buffer's first row is the bottom one, while textures store the top row first; without the
  // flip the picture would appear upside down.
  sprite_->setFlippedY(true);
  sprite_->setAnchorPoint(Vec2(0, 0));
  setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
  addChild(sprite_.get());
  return true;
}

RenderTexture::~RenderTexture() {
  // Destroyed in mid-capture, the texture must leave the renderer's target stack, which would
  // otherwise keep a pointer to a dead object.
  if (capturing_ && activeRenderer_) activeRenderer_->popTarget();
}

// Lets a small texture capture a piece of a larger view. A full rectangle 960 points wide over a
// viewport of 1920 pixels gives 0.5 points per pixel; an empty viewport falls back to 1. The
// origin applies in both cases.
void RenderTexture::setVirtualViewport(const Vec2& origin, const Rect& fullRect, const Rect& fullViewport) {
  virtualViewport_ = fullViewport.size.width > 0.0f && fullViewport.size.height > 0.0f;
  viewportOrigin_ = origin;
  pointsPerPixel_ = virtualViewport_ ? Vec2(fullRect.size.width / fullViewport.size.width,
                                            fullRect.size.height / fullViewport.size.height)
                                     : Vec2(1.0f, 1.0f);
}

Renderer* RenderTexture::getRenderer() {
  // During a capture the answer stays fixed, even if the director's renderer changes.
  if (activeRenderer_) return activeRenderer_;
  Renderer* director = Director::getInstance()->getRenderer();
  return director ? director : &ownRenderer_;
}

void RenderTexture::begin() {
  // A repeated `begin` is ignored rather than nested, so a single `end` closes the capture.
  if (capturing_) return;
  activeRenderer_ = getRenderer();
  activeRenderer_->pushTarget(this);
  capturing_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  clear(r, g, b, a);
}

void RenderTexture::end() {
  if (!capturing_) return;
  // Pops from the renderer remembered by `begin`, so push and pop meet on the same stack.
  activeRenderer_->popTarget();
  activeRenderer_ = nullptr;
  capturing_ = false;
  copyToTexture();
}

void RenderTexture::clear(float r, float g, float b, float a) {
  for (size_t offset = 0; offset < pixels_.size(); offset += 4) {
    pixels_[offset] = r;
    pixels_[offset + 1] = g;
    pixels_[offset + 2] = b;
    pixels_[offset + 3] = a;
  }
  // In a capture the copy is left to `end`, which saves an upload in `beginWithClear`.
  if (!capturing_) copyToTexture();
}

// Samples at the pixel's centre: with origin 0 and 0.5 points per pixel, pixel 0 samples 0.25 and
// pixel 1 samples 0.75.
Vec2 RenderTexture::samplePoint(int x, int y) const {
  return Vec2(viewportOrigin_.x + (static_cast<float>(x) + 0.5f) * pointsPerPixel_.x,
              viewportOrigin_.y + (static_cast<float>(y) + 0.5f) * pointsPerPixel_.y);
}

// Multiplies the draw's colour by the nearest texel. Without readable pixels the draw's colour is
// used alone, as for a plain shape.
Color4F RenderTexture::sourceColour(const DrawRequest& draw, const Vec2& local) const {
  Color4F colour(draw.color);
  const Texture2D* texture = draw.texture;
  if (!texture || !texture->hasPixels()) return colour;
  const Rect& bounds = draw.localBounds;
  const Rect& rect = draw.textureRect;
  if (bounds.size.width <= 0.0f || bounds.size.height <= 0.0f) return colour;
  float u = (local.x - bounds.origin.x) / bounds.size.width;
  float v = (local.y - bounds.origin.y) / bounds.size.height;
  if (draw.flippedX) u = 1.0f - u;
  if (draw.flippedY) v = 1.0f - v;
  // Picture rows are stored top first; v runs up.
  const int px = static_cast<int>(std::floor(rect.origin.x + u * rect.size.width));
  const int py = static_cast<int>(std::floor(rect.origin.y + (1.0f - v) * rect.size.height));
  // At v = 0 the row lands one past the end: a rectangle 10 rows high from row 0 gives row 10,
  // which is held to 9. A flipped x at u = 0 does the same for columns.
  const Color4F texel(texture->pixelAt(std::min(px, static_cast<int>(rect.getMaxX()) - 1),
                                       std::min(py, static_cast<int>(rect.getMaxY()) - 1)));
  return Color4F(colour.r * texel.r, colour.g * texel.g, colour.b * texel.b, colour.a * texel.a);
}

void RenderTexture::blendInto(size_t offset, const Color4F& source, const BlendFunc& blend) {
  float* destination = &pixels_[offset];
  // Both weights are taken before any channel is written, because they may depend on the
  // destination alpha that the last line replaces.
  const float s = factor(blend.source, source, destination);
  const float d = factor(blend.destination, source, destination);
  // For channels in [0, 1] no term is negative, so only the top needs a cap. Premultiplied half
  // red (0.5, 0, 0, 0.5) over opaque white gives (1, 0.5, 0.5, 1).
  destination[0] = std::min(1.0f, source.r * s + destination[0] * d);
  destination[1] = std::min(1.0f, source.g * s + destination[1] * d);
  destination[2] = std::min(1.0f, source.b * s + destination[2] * d);
  destination[3] = std::min(1.0f, source.a * s + destination[3] * d);
}

void RenderTexture::rasterise(const DrawRequest& draw, const AffineTransform& transform, bool scissorEnabled,
                              const Rect& scissorRect) {
  if (draw.localBounds.size.width <= 0.0f || draw.localBounds.size.height <= 0.0f) return;
  // Walking the target's pixels and mapping each back into the draw leaves no holes under rotation
  // or scaling. The cost follows the target's size, not the draw's.
  const AffineTransform toLocal = transform.inverse();
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Vec2 world = samplePoint(x, y);
      // The scissor is in world space, so it is tested before the point is made local.
      if (scissorEnabled && !scissorRect.containsPoint(world)) continue;
      const Vec2 local = toLocal.apply(world);
      const Rect& bounds = draw.localBounds;
      // The upper edges are excluded, so a point on the common edge of two adjoining rectangles is
      // blended once, not twice.
      if (local.x < bounds.getMinX() || local.x >= bounds.getMaxX() || local.y < bounds.getMinY() ||
          local.y >= bounds.getMaxY()) {
        continue;
      }
      blendInto((static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4,
                sourceColour(draw, local), draw.blend);
    }
  }
}

// Outside the texture the result is false and `rgba` is left untouched.
bool RenderTexture::readPixel(int x, int y, uint8_t rgba[4]) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  const size_t offset = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  for (int i = 0; i < 4; ++i) rgba[i] = toByte(pixels_[offset + static_cast<size_t>(i)]);
  return true;
}

Color4B RenderTexture::pixelAt(int x, int y) const {
  // Zeroed beforehand, so a position outside the texture reads as transparent black.
  uint8_t rgba[4] = {0, 0, 0, 0};
  readPixel(x, y, rgba);
  return Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void RenderTexture::copyToTexture() {
  // The byte buffer is kept: a target drawn into again and again (a hit test
  // per touch) allocates nothing after its first use.
  textureBytes_.resize(pixels_.size());
  for (size_t i = 0; i < pixels_.size(); ++i) textureBytes_[i] = toByte(pixels_[i]);
  texture_->updateWithData(textureBytes_.data(), 0, 0, width_, height_);
}

void RenderTexture::visit(Renderer* renderer) {
  // Never draw into itself.
  if (capturing_) return;
  Node::visit(renderer);
}

}  // namespace engine
