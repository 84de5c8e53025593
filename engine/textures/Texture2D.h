#pragma once
// A picture known to the engine: its key (the full path it was loaded from, or
// the name given to a CPU-made texture), its size in pixels and, when it was
// made from a CPU buffer, its RGBA8888 pixels. Pictures loaded from files are
// not decoded here (there is no GPU to upload them to): their size is read from
// the file header.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/render/Color4B.h"

namespace engine {

class Texture2D : public Object {
 public:
  // A texture of `width` × `height` pixels; `rgba` holds 4 bytes per pixel or
  // is empty (size only). Null when the sizes do not match or are not positive.
  static Texture2D* createWithPixels(const std::string& key, int width, int height, std::vector<uint8_t> rgba);
  static Texture2D* createWithSize(const std::string& key, int width, int height);

  const std::string& getKey() const { return key_; }
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  // In points (one pixel per point in this game).
  Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }

  bool hasPixels() const { return !pixels_.empty(); }
  const std::vector<uint8_t>& getPixels() const { return pixels_; }
  // The pixel at (x, y), y counted from the top row; transparent black outside.
  Color4B pixelAt(int x, int y) const;
  // Replaces a sub-rectangle with `rgba` (4 bytes per pixel, rows top first).
  // False, with nothing changed, when the rectangle leaves the texture.
  bool updateWithData(const uint8_t* rgba, int offsetX, int offsetY, int width, int height);
  // Successful `updateWithData` calls so far (each one a transfer to the GPU).
  uint64_t getUploadCount() const { return uploadCount_; }

  // A separate texture holding this one's alpha in its red channel (pictures
  // compressed without alpha ship one); null when the alpha is its own.
  void setAlphaTexture(Texture2D* alpha);
  Texture2D* getAlphaTexture() const { return alphaTexture_.get(); }

  // Sampling: smooth (linear) or aliased (nearest).
  void setAntiAliased(bool antiAliased) { antiAliased_ = antiAliased; }
  bool isAntiAliased() const { return antiAliased_; }

  bool init(const std::string& key, int width, int height, std::vector<uint8_t> rgba);

 private:
  std::string key_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  bool antiAliased_ = true;
  uint64_t uploadCount_ = 0;
  RefPtr<Texture2D> alphaTexture_;
};

}  // namespace engine
