/*
 * Draws a stencil node into a mask, then the node's own subtree through that mask. The stencil is
 * not added as a child, so enter, exit and visit are passed on to it here.
 */
#include "engine/clipping/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() { return createAutoreleased<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) {
  ClippingNode* node = create();
  if (node) node->setStencil(stencil);
  return node;
}

ClippingNode::~ClippingNode() = default;

void ClippingNode::setStencil(Node* stencil) {
  if (stencil_.get() == stencil) return;
  // The old stencil must exit before the assignment below, which gives up this node's reference to
  // it.
  if (stencil_ && isRunning()) stencil_->onExit();
  stencil_ = stencil;
  if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::visit(Renderer* renderer) {
  if (!isVisible()) return;
  if (!renderer || !stencil_) {  // no stencil: nothing to clip with; an inverted clip shows all
    if (!stencil_ && !inverted_) return;
    Node::visit(renderer);
    return;
  }
  renderer->beginStencil(inverted_, alphaThreshold_);
  // The stencil has no parent link to this node, so the node's world transform is pushed around
  // its visit alone.
  renderer->pushTransform(getNodeToWorldTransform());
  stencil_->visit(renderer);
  renderer->popTransform();
  renderer->finishStencilMask();
  Node::visit(renderer);
  renderer->endStencil();
}

}  // namespace engine
