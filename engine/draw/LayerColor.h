#pragma once
// A layer filled with one colour (the node's colour and opacity).
#include "engine/render/BlendFunc.h"
#include "engine/render/Color4B.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
 public:
  // Window-sized, or of the size given.
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);

  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
  const BlendFunc& getBlendFunc() const { return blend_; }
  void draw(Renderer* renderer) override;

  bool init() override;
  bool initWithColor(const Color4B& color, float width, float height);

 private:
  BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
};

}  // namespace engine
