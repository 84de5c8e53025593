/*
 * Holds a picture's size and, optionally, its RGBA bytes, and reads or patches those bytes. init
 * checks its input before it writes a field. An empty buffer means only the size is known: pixelAt
 * then answers transparent black, and the first successful updateWithData allocates a zeroed
 * buffer.
 */
#include "engine/textures/Texture2D.h"

#include <cstring>

#include "engine/base/Log.h"

namespace engine {

Texture2D* Texture2D::createWithPixels(const std::string& key, int width, int height, std::vector<uint8_t> rgba) {
  return createAutoreleased<Texture2D>(key, width, height, std::move(rgba));
}

Texture2D* Texture2D::createWithSize(const std::string& key, int width, int height) {
  return createAutoreleased<Texture2D>(key, width, height, std::vector<uint8_t>());
}

bool Texture2D::init(const std::string& key, int width, int height, std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    IV_LOGW("Texture2D", "refused texture \"%s\" of %d x %d pixels", key.c_str(), width, height);
    return false;
  }
  // An empty buffer passes as size only; otherwise a 2 x 3 picture needs exactly 24 bytes.
  if (!rgba.empty() && rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    IV_LOGW("Texture2D", "texture \"%s\": %zu bytes do not make %d x %d RGBA pixels", key.c_str(), rgba.size(),
            width, height);
    return false;
  }
  key_ = key;
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  return true;
}

void Texture2D::setAlphaTexture(Texture2D* alpha) {
  if (alpha != this) alphaTexture_ = alpha;
}

Color4B Texture2D::pixelAt(int x, int y) const {
  if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return Color4B(pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]);
}

bool Texture2D::updateWithData(const uint8_t* rgba, int offsetX, int offsetY, int width, int height) {
  // Subtracting the size avoids the overflow that offsetX + width could cause. A patch 4 wide in a
  // texture 10 wide may start at 0 to 6.
  if (!rgba || offsetX < 0 || offsetY < 0 || width <= 0 || height <= 0 || offsetX > width_ - width ||
      offsetY > height_ - height) {
    return false;
  }
  if (pixels_.empty()) pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  for (int row = 0; row < height; ++row) {
    // With offset (2, 1) in a texture 10 wide, row 1 starts at ((1 + 1) * 10 + 2) * 4 = byte 88.
    const size_t to = (static_cast<size_t>(offsetY + row) * static_cast<size_t>(width_) + offsetX) * 4;
    std::memcpy(&pixels_[to], rgba + static_cast<size_t>(row) * rowBytes, rowBytes);
  }
  ++uploadCount_;
  return true;
}

}  // namespace engine
