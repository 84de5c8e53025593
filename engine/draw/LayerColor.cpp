/*
 * Fills the layer's content rectangle with one colour by submitting a single draw request. The
 * colour is kept as the node's colour and opacity, and the displayed values are read again at each
 * draw, so later changes to them show.
 */
#include "engine/draw/LayerColor.h"

#include "engine/base/Director.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
  // The window size is read once, at creation; the layer does not follow a window that changes
  // later.
  const Size window = Director::getInstance()->getWinSize();
  return create(color, window.width, window.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  LayerColor* layer = createAutoreleased<LayerColor>();
  if (layer && !layer->initWithColor(color, width, height)) return nullptr;
  return layer;
}

bool LayerColor::init() { return Layer::init(); }

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  // The colour is split: red 255 with alpha 128 becomes a red node colour and an opacity of 128.
  setColor(color.rgb());
  setOpacity(color.a);
  setContentSize(Size(width, height));
  return true;
}

void LayerColor::draw(Renderer* renderer) {
  if (!renderer) return;
  // Shared by all layers of this class; the blend mode differs per layer and so travels in the
  // request.
  static const std::shared_ptr<ProgramState> colorState = ProgramState::create(ProgramCache::kPositionColor);
  DrawRequest request;
  request.source = this;
  request.kind = "LayerColor";
  request.name = getName();
  request.tag = getTag();
  request.transform = getNodeToWorldTransform();
  request.localBounds = Rect(0, 0, getContentSize().width, getContentSize().height);
  request.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
  request.globalZOrder = getGlobalZOrder();
  request.programState = colorState;
  request.blend = blend_;
  renderer->draw(request);
}

}  // namespace engine
