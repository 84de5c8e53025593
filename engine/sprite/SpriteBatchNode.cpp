/*
 * Keeps each child's batchNode_ pointer in step with the child list and draws the children through
 * visitInBatch. The static casts here rely on addChild refusing anything that is not a Sprite.
 */
#include "engine/sprite/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"

namespace engine {
namespace {

constexpr const char* kTag = "SpriteBatchNode";

}  // namespace

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture) {
  SpriteBatchNode* batch = new SpriteBatchNode();
  if (!batch->initWithTexture(texture)) {
    batch->release();
    return nullptr;
  }
  batch->autorelease();
  return batch;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture) {
  if (!texture || !Node::init()) return false;
  texture_ = texture;
  return true;
}

SpriteBatchNode::~SpriteBatchNode() {
  // A child retained elsewhere can outlive the batch, so its raw pointer back must be cleared.
  for (Node* child : getChildren()) static_cast<Sprite*>(child)->batchNode_ = nullptr;
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
  Sprite* sprite = dynamic_cast<Sprite*>(child);
  if (!sprite || sprite->getTexture() != texture_.get()) {
    IV_LOGW(kTag, "only sprites of the batch's texture \"%s\" can join it", texture_->getKey().c_str());
    return;
  }
  Node::addChild(child, localZOrder, tag);
  // The link is made only if the base class really took the child, so a sprite that was not added
  // still draws itself.
  if (child->getParent() == this) sprite->batchNode_ = this;
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
  if (!child || child->getParent() != this) return;
  // Cleared before the base call, which may drop the last reference to the child.
  static_cast<Sprite*>(child)->batchNode_ = nullptr;
  Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
  for (Node* child : getChildren()) static_cast<Sprite*>(child)->batchNode_ = nullptr;
  Node::removeAllChildrenWithCleanup(cleanup);
}

void SpriteBatchNode::visit(Renderer* renderer) {
  if (!isVisible()) return;
  for (Node* child : getChildren()) {
    if (child->isVisible()) static_cast<Sprite*>(child)->visitInBatch(renderer);
  }
}

}  // namespace engine
