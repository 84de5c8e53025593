/*
 * Keeps an RGBA buffer on the CPU and copies it to a texture on a timer. initWithSize derives the
 * pixel size from the cell size, fills the buffer with opaque black, creates the texture from it
 * and schedules Update. The drawing methods change only pixels_, so a change shows at the next
 * Update, not at once. With a blur radius, Update blurs a copy and leaves pixels_ sharp. The
 * content scale factor is shared by all sprites but applied only while one is being initialised.
 */
#include "battle/scene/TextureSprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "foundation/StackBlur.h"
#include "info/GraphicsCapabilities.h"

namespace {

float g_contentScaleFactor = 1.0f;
unsigned g_textureSerial = 0;

// Doubles from 1 until the value is reached: 100 gives 128, 64 stays 64, and zero or less gives 1.
// The cap at 2^30 keeps the shift from overflowing an int.
int roundUpToPowerOfTwo(int value) {
  int power = 1;
  while (power < value && power < (1 << 30)) power <<= 1;
  return power;
}

// The pixels of `cells` cells at the content scale factor: at least one.
int pixelsOf(int cells) {
  const float scaled = static_cast<float>(cells) * g_contentScaleFactor;
  // The product is truncated, so 10 cells at a factor of 1.25 give 12 pixels. The rounding below
  // turns 12 into 16, but only when the graphics capabilities are known.
  int pixels = scaled >= 1.0f ? static_cast<int>(scaled) : 1;
  const GraphicsCapabilities& graphics = GraphicsCapabilities::current();
  if (GraphicsCapabilities::known() && !graphics.supportsNonPowerOfTwoTextures) pixels = roundUpToPowerOfTwo(pixels);
  return pixels;
}

}  // namespace

TextureSprite* TextureSprite::create(int width, int height, bool isPixel) {
  auto* sprite = new TextureSprite();
  if (!sprite->initWithSize(width, height, isPixel)) {
    sprite->release();
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

float TextureSprite::getContentScaleFactor() { return g_contentScaleFactor; }

void TextureSprite::setContentScaleFactor(float factor) {
  g_contentScaleFactor = std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

bool TextureSprite::initWithSize(int width, int height, bool isPixel) {
  if (width <= 0 || height <= 0 || !engine::Sprite::init()) return false;
  cellsWide_ = width;
  cellsHigh_ = height;
  pixelsWide_ = pixelsOf(width);
  pixelsHigh_ = pixelsOf(height);
  pixels_.assign(static_cast<size_t>(pixelsWide_) * static_cast<size_t>(pixelsHigh_) * 4, 0);
  clearWithColor(engine::Color4B(0, 0, 0, 255));
  isPixel_ = isPixel;
  engine::Texture2D* texture = engine::Texture2D::createWithPixels("TextureSprite#" + std::to_string(++g_textureSerial),
                                                                   pixelsWide_, pixelsHigh_, pixels_);
  if (texture == nullptr) return false;
  texture->setAntiAliased(!isPixel_);
  setTexture(texture);
  // The rect covers the buffer in pixels while the size is given in cells, so the sprite's size
  // does not follow the scale factor.
  setTextureRect(engine::Rect(0.0f, 0.0f, static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_)), false,
                 engine::Size(static_cast<float>(width), static_cast<float>(height)));
  const float w = static_cast<float>(pixelsWide_);
  const float h = static_cast<float>(pixelsHigh_);
  setAnchorPoint(engine::Vec2(h / w - 0.5f, 1.0f - 0.5f * w / h));
  schedule(&TextureSprite::Update, kUploadInterval);
  return true;
}

void TextureSprite::setIsPixel(bool isPixel) {
  isPixel_ = isPixel;
  if (engine::Texture2D* texture = getTexture()) texture->setAntiAliased(!isPixel_);
}

void TextureSprite::clearWithColor(const engine::Color4B& colour) {
  const uint8_t cell[4] = {colour.r, colour.g, colour.b, colour.a};
  for (size_t at = 0; at + 4 <= pixels_.size(); at += 4) std::memcpy(&pixels_[at], cell, 4);
}

void TextureSprite::changeData(int x, int y, const engine::Color4B& colour) {
  if (x < 0 || y < 0 || x >= pixelsWide_ || y >= pixelsHigh_) return;
  // The buffer stores its top row first, so y is flipped: in a buffer 4 wide and 3 high, pixel (1,
  // 0) lies in row 2 and starts at byte (2 * 4 + 1) * 4 = 36.
  const size_t at = (static_cast<size_t>(pixelsHigh_ - 1 - y) * static_cast<size_t>(pixelsWide_) +
                     static_cast<size_t>(x)) * 4;
  pixels_[at] = colour.r;
  pixels_[at + 1] = colour.g;
  pixels_[at + 2] = colour.b;
  pixels_[at + 3] = colour.a;
}

int TextureSprite::pixelBegin(int cell, int cells, int pixels) const {
  // The 64-bit product cannot overflow. With 10 cells over 12 pixels, cell 4 begins at pixel 4 and
  // cell 5 at pixel 6, so cell 4 covers two pixels.
  return static_cast<int>(static_cast<int64_t>(cell) * pixels / cells);
}

int TextureSprite::pixelEnd(int cell, int cells, int pixels) const {
  // Every cell covers at least one pixel, even when cells outnumber pixels.
  const int begin = pixelBegin(cell, cells, pixels);
  const int end = pixelBegin(cell + 1, cells, pixels);
  return end > begin ? end : begin + 1;
}

void TextureSprite::fillCells(int x, int y, int width, int height, const engine::Color4B& colour) {
  const int x0 = std::max(x, 0);
  const int y0 = std::max(y, 0);
  // Summing in 64 bits keeps x + width from overflowing. An x of -2 with a width of 5 leaves cells
  // 0 to 2; a rectangle wholly outside, or of negative width, ends with x1 equal to x0 and draws
  // nothing.
  const int x1 = static_cast<int>(std::max<int64_t>(std::min<int64_t>(int64_t{x} + width, cellsWide_), x0));
  const int y1 = static_cast<int>(std::max<int64_t>(std::min<int64_t>(int64_t{y} + height, cellsHigh_), y0));
  if (x0 >= x1 || y0 >= y1) return;
  const int px0 = pixelBegin(x0, cellsWide_, pixelsWide_);
  const int px1 = std::min(pixelEnd(x1 - 1, cellsWide_, pixelsWide_), pixelsWide_);
  const int py0 = pixelBegin(y0, cellsHigh_, pixelsHigh_);
  const int py1 = std::min(pixelEnd(y1 - 1, cellsHigh_, pixelsHigh_), pixelsHigh_);
  for (int py = py0; py < py1; ++py) {
    for (int px = px0; px < px1; ++px) changeData(px, py, colour);
  }
}

bool TextureSprite::copyCells(const uint8_t* cells, size_t size) {
  if (cells == nullptr || size != static_cast<size_t>(cellsWide_) * static_cast<size_t>(cellsHigh_) * 4) return false;
  if (cellsWide_ == pixelsWide_ && cellsHigh_ == pixelsHigh_) {
    std::memcpy(pixels_.data(), cells, size);
    return true;
  }
  // Each pixel takes the cell it lies in.
  for (int row = 0; row < pixelsHigh_; ++row) {
    const size_t cellRow = static_cast<size_t>(static_cast<int64_t>(row) * cellsHigh_ / pixelsHigh_);
    for (int column = 0; column < pixelsWide_; ++column) {
      const size_t cellColumn = static_cast<size_t>(static_cast<int64_t>(column) * cellsWide_ / pixelsWide_);
      const size_t from = (cellRow * static_cast<size_t>(cellsWide_) + cellColumn) * 4;
      const size_t to = (static_cast<size_t>(row) * static_cast<size_t>(pixelsWide_) + static_cast<size_t>(column)) * 4;
      std::memcpy(&pixels_[to], cells + from, 4);
    }
  }
  return true;
}

void TextureSprite::setBlurRadius(float radius) {
  blurRadius_ = radius;
  if (blurRadius_ > 0.0f && previous_.empty()) previous_.assign(pixels_.size(), 0);
}

void TextureSprite::Update(float /*dt*/) {
  engine::Texture2D* texture = getTexture();
  if (texture == nullptr || pixels_.empty()) return;
  // The negated comparison sends a NaN radius down the unblurred path too, which uploads on every
  // tick without comparing.
  if (!(blurRadius_ > 0.0f)) {
    texture->updateWithData(pixels_.data(), 0, 0, pixelsWide_, pixelsHigh_);
    return;
  }
  // The first blurred tick always uploads: nothing blurred is on the GPU yet.
  if (blurredOnce_ && previous_.size() == pixels_.size() && std::memcmp(previous_.data(), pixels_.data(), pixels_.size()) == 0) return;
  blurredOnce_ = true;
  // previous_ keeps the sharp pixels for the next comparison and only working_ is blurred;
  // blurring pixels_ itself would soften the picture further with each upload.
  previous_ = pixels_;
  working_ = pixels_;
  const unsigned radius = std::min(static_cast<unsigned>(blurRadius_), kStackBlurMaxRadius);
  // A radius of 2.7 is cut to 2 and needs a stack of 5 entries of 4 bytes, 20 bytes in all.
  blurStack_.assign((2 * static_cast<size_t>(radius) + 1) * 4, 0);
  const auto width = static_cast<unsigned>(pixelsWide_);
  const auto height = static_cast<unsigned>(pixelsHigh_);
  stackblurJob(working_.data(), width, height, radius, 1, 0, 1, blurStack_.data());
  stackblurJob(working_.data(), width, height, radius, 1, 0, 2, blurStack_.data());
  texture->updateWithData(working_.data(), 0, 0, pixelsWide_, pixelsHigh_);
}
