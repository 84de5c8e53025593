/*
 * Creates sprites from layout data and applies their picture, mirroring and blending. Each handler
 * acts on its own property names when the node really is a Sprite and returns true; otherwise it
 * hands the call on to NodeLoader and returns that result.
 */
#include "engine/layout/SpriteLoader.h"

#include "engine/sprite/Sprite.h"

namespace engine {

Node* SpriteLoader::createNode() const { return Sprite::create(); }

bool SpriteLoader::onHandleSpriteFrame(Node* node, const std::string& name, SpriteFrame* frame,
                                       const LayoutFrameRef& reference) const {
  auto* sprite = dynamic_cast<Sprite*>(node);
  if (name != "spriteFrame" || !sprite) return NodeLoader::onHandleSpriteFrame(node, name, frame, reference);
  // A file name in the reference wins, even when a frame was passed as well. The frame comes next,
  // and the bare frame name is used when there is neither.
  if (!reference.file.empty()) {
    sprite->initWithFile(reference.file);
  } else if (frame) {
    sprite->setSpriteFrame(frame);
  } else {
    // Marks the sprite as missing its frame (and logs it) while it keeps working.
    sprite->initWithSpriteFrameName(reference.frame);
  }
  return true;
}

bool SpriteLoader::onHandleCheck(Node* node, const std::string& name, bool value) const {
  auto* sprite = dynamic_cast<Sprite*>(node);
  if (sprite && name == "flipX") {
    sprite->setFlippedX(value);
  } else if (sprite && name == "flipY") {
    sprite->setFlippedY(value);
  } else {
    // Reached for an unknown name and for a node that is no Sprite.
    return NodeLoader::onHandleCheck(node, name, value);
  }
  return true;
}

bool SpriteLoader::onHandleBlend(Node* node, const std::string& name, const BlendFunc& blend) const {
  auto* sprite = dynamic_cast<Sprite*>(node);
  if (name != "blendFunc" || !sprite) return NodeLoader::onHandleBlend(node, name, blend);
  sprite->setBlendFunc(blend);
  return true;
}

}  // namespace engine
