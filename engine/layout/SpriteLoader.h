#pragma once
// Loader of the class "Sprite": "spriteFrame" (a frame of a sheet, or a
// picture file; a missing one leaves a sprite that says it is missing),
// "flipX", "flipY", "blendFunc", and every node property.
#include "engine/layout/NodeLoader.h"

namespace engine {

class SpriteLoader : public NodeLoader {
 public:
  Node* createNode() const override;
  bool onHandleSpriteFrame(Node* node, const std::string& name, SpriteFrame* frame,
                           const LayoutFrameRef& reference) const override;
  bool onHandleCheck(Node* node, const std::string& name, bool value) const override;
  bool onHandleBlend(Node* node, const std::string& name, const BlendFunc& blend) const override;
};

}  // namespace engine
