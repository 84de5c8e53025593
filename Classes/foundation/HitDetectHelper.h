#pragma once
// Whether a point touches a drawn pixel of a sprite, so that irregular
// pictures react only where they show. The sprite is drawn into a 1x1
// off-screen target with the queried point on its one pixel; a read-back
// node's custom command, queued after the sprite's draws, reads that pixel.
// A pixel counts when any of its four bytes is not zero (alpha alone, or
// colour alone, is enough). Main thread only.
#include <cstdint>

#include "engine/base/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {
class RenderTexture;
class Sprite;
}  // namespace engine

class HitDetectHelper {
 public:
  // Reads the pixel at its point of the target being drawn into, when the
  // renderer runs its command.
  class HitDetectHelperNode : public engine::Node {
   public:
    static HitDetectHelperNode* create(const engine::Vec2& point);

    // The pixel to 0, 0, 0, 0 and no read yet.
    void reset();
    // Byte `index` of the pixel last read: 0 red, 1 green, 2 blue, 3 alpha.
    uint8_t getPixelValue(int index) const;
    bool getPixelRead() const { return pixelRead_; }
    void setPixelRead(bool read) { pixelRead_ = read; }
    const engine::Vec2& getPixelPoint() const { return pixelPoint_; }
    void setPixelPoint(const engine::Vec2& point) { pixelPoint_ = point; }
    // Marks the pixel read and reads it at the pixel point (truncated to whole
    // pixels) from the target of the renderer drawing this node.
    void readPixel();

    // Queues the read-back as a custom command.
    void draw(engine::Renderer* renderer) override;
    bool init(const engine::Vec2& point);

   protected:
    ~HitDetectHelperNode() override = default;

   private:
    engine::DrawRequest customCommand_;
    uint8_t pixel_[4] = {0, 0, 0, 0};
    bool pixelRead_ = false;
    engine::Vec2 pixelPoint_;
    engine::Renderer* drawingRenderer_ = nullptr;  // set while its command runs
  };

  HitDetectHelper() = delete;

  // `point` is the offset from the sprite's lower-left corner in points, the
  // sprite's own scale applied; its position, rotation, skews and its parents'
  // transforms play no part. They are all as before afterwards.
  static bool hitTest(engine::Sprite* sprite, const engine::Vec2& point);

 private:
  // Made on the first test and kept for the life of the process.
  static engine::RenderTexture* _sharedRenderTexture;
  static HitDetectHelperNode* _helperNode;
};
