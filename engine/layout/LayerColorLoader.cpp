/*
 * Creates LayerColor nodes and applies "blendFunc" to them; a blend under another name, or a node
 * of another class, goes to LayerLoader.
 */
#include "engine/layout/LayerColorLoader.h"

#include "engine/draw/LayerColor.h"

namespace engine {

Node* LayerColorLoader::createNode() const { return LayerColor::create(Color4B(255, 255, 255, 255)); }

bool LayerColorLoader::onHandleBlend(Node* node, const std::string& name, const BlendFunc& blend) const {
  auto* layer = dynamic_cast<LayerColor*>(node);
  if (name != "blendFunc" || !layer) return LayerLoader::onHandleBlend(node, name, blend);
  layer->setBlendFunc(blend);
  return true;
}

}  // namespace engine
