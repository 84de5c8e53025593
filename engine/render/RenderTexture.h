#pragma once
// An off-screen picture with a CPU pixel buffer. Between `begin` and `end`
// every draw the renderer receives is rasterised into the buffer at once
// (filled by its colour, sampling the picture's CPU pixels when it has them,
// blended with its blend factors, inside the scissor), so callers can visit
// nodes into it and read pixels back, even from a custom command in the
// middle of a frame. `end` copies the buffer into the texture. A draw covers
// its local bounds: pictures and colour layers come out exact; text and a
// draw node's shapes fill their bounding boxes.
//
// Pixel (x, y) counts from the lower-left and samples the world point at its
// centre: (x + 0.5, y + 0.5) points, or, with a virtual viewport, the origin
// plus the pixel's centre scaled from the full viewport (pixels) to the full
// rectangle (points). Like a device frame buffer the texture holds its rows
// bottom first, so the sprite that shows it is flipped vertically.
#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Color4F.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/Texture2D.h"

namespace engine {

class RenderTexture : public Node, public RenderTarget {
 public:
  static RenderTexture* create(int width, int height);

  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }

  // Starts capturing into this texture on the director's renderer (or an own
  // renderer when the director has none); `getRenderer` is the one in use.
  void begin();
  void beginWithClear(float r, float g, float b, float a);
  void end();
  bool isCapturing() const { return capturing_; }
  Renderer* getRenderer();
  void clear(float r, float g, float b, float a);

  void setKeepMatrix(bool keep) { keepMatrix_ = keep; }
  bool isKeepMatrix() const { return keepMatrix_; }
  void setVirtualViewport(const Vec2& origin, const Rect& fullRect, const Rect& fullViewport);

  Texture2D* getTexture() const { return texture_.get(); }
  // The sprite showing the texture (flipped vertically), a child of this node.
  Sprite* getSprite() const { return sprite_.get(); }
  Color4B pixelAt(int x, int y) const;

  bool readPixel(int x, int y, uint8_t rgba[4]) const override;
  void rasterise(const DrawRequest& draw, const AffineTransform& transform, bool scissorEnabled,
                 const Rect& scissorRect) override;

  void visit(Renderer* renderer) override;
  bool initWithSize(int width, int height);

 protected:
  ~RenderTexture() override;

 private:
  Vec2 samplePoint(int x, int y) const;
  Color4F sourceColour(const DrawRequest& draw, const Vec2& local) const;
  void blendInto(size_t offset, const Color4F& source, const BlendFunc& blend);
  void copyToTexture();

  int width_ = 0;
  int height_ = 0;
  std::vector<float> pixels_;  // RGBA floats, rows bottom first
  std::vector<uint8_t> textureBytes_;  // the pixels as bytes, for the texture
  RefPtr<Texture2D> texture_;
  RefPtr<Sprite> sprite_;
  Renderer ownRenderer_;
  Renderer* activeRenderer_ = nullptr;
  bool capturing_ = false;
  bool keepMatrix_ = false;
  bool virtualViewport_ = false;
  Vec2 viewportOrigin_;
  Vec2 pointsPerPixel_{1.0f, 1.0f};
};

}  // namespace engine
