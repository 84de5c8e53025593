#pragma once
// A sprite over a CPU-side RGBA pixel buffer (8 bits a channel, row 0 at the
// top) that its owner writes directly and that goes to the GPU texture every
// 0.08 s, optionally blurred. The fog of war draws its darkness with one, the
// minimap its unit blocks.
//
// Cells and pixels. The owner thinks in cells: the width and height given to
// `create`. The buffer holds pixels: the cells times the device's content
// scale factor (rounded up to powers of two on a device without
// non-power-of-two textures), so the two differ whenever that factor is not 1.
// `changeData` and the buffer itself address pixels; `fillCells` and
// `copyCells` address cells and spread each cell over the pixels it covers,
// so an owner that keeps a map of exactly its cells never writes past the
// buffer, whatever the factor.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Color4B.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/Texture2D.h"

class TextureSprite : public engine::Sprite {
 public:
  static constexpr float kUploadInterval = 0.08f;

  // A new autoreleased sprite of `width` × `height` cells, or null when the
  // sizes are not positive. `isPixel` samples the texture nearest-neighbour.
  static TextureSprite* create(int width, int height, bool isPixel);

  // The device's pixels per point. The engine draws one pixel per point (1);
  // a device with another density sets its own before its sprites are made.
  static float getContentScaleFactor();
  static void setContentScaleFactor(float factor);

  // --- Own virtual operations ---
  virtual bool initWithSize(int width, int height, bool isPixel);
  virtual bool getIsPixel() const { return isPixel_; }
  virtual void setIsPixel(bool isPixel);

  // Every pixel to the colour.
  void clearWithColor(const engine::Color4B& colour);
  // One pixel, y counted from the bottom (pixel (x, y) is row H − 1 − y);
  // pixels outside the buffer are ignored.
  void changeData(int x, int y, const engine::Color4B& colour);
  // The cells from (x, y) (y counted from the bottom) over `width` × `height`
  // cells, each on every pixel it covers; the part off the sprite is ignored.
  void fillCells(int x, int y, int width, int height, const engine::Color4B& colour);
  // The whole sprite from a map of exactly its cells (4 bytes a cell, rows
  // from the top); false, with nothing written, when `size` is not that map's.
  bool copyCells(const uint8_t* cells, size_t size);

  // A positive radius blurs every upload by the stack blur of that radius
  // (truncated), and skips the blur and the upload when no byte changed.
  void setBlurRadius(float radius);
  float getBlurRadius() const { return blurRadius_; }

  int getPixelsWide() const { return pixelsWide_; }
  int getPixelsHigh() const { return pixelsHigh_; }
  int getCellsWide() const { return cellsWide_; }
  int getCellsHigh() const { return cellsHigh_; }
  // The pixel buffer, W × H × 4 bytes: the owner reads and writes it directly.
  std::vector<uint8_t>& getData() { return pixels_; }
  const std::vector<uint8_t>& getData() const { return pixels_; }
  // The timer's step: uploads the buffer (blurred when a radius is set).
  void Update(float dt);

 protected:
  TextureSprite() = default;
  ~TextureSprite() override = default;

 private:
  // The first pixel column (row) of a cell column (row), and one past its last.
  int pixelBegin(int cell, int cells, int pixels) const;
  int pixelEnd(int cell, int cells, int pixels) const;

  int cellsWide_ = 0;
  int cellsHigh_ = 0;
  int pixelsWide_ = 0;
  int pixelsHigh_ = 0;
  std::vector<uint8_t> pixels_;
  std::vector<uint8_t> previous_;
  std::vector<uint8_t> working_;
  std::vector<uint8_t> blurStack_;
  float blurRadius_ = 0.0f;
  bool isPixel_ = false;
  bool blurredOnce_ = false;
};
