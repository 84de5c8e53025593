/*
 * Limits drawing of a subtree to a rectangle by changing the renderer's scissor state around it. A
 * visit maps the region to world space and hands the subtree's drawing over as a callback, which
 * runs between the change and the restoring of the state.
 */
#include "engine/clipping/ClippingRectangleNode.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

Rect intersection(const Rect& a, const Rect& b) {
  const float minX = std::max(a.getMinX(), b.getMinX());
  const float minY = std::max(a.getMinY(), b.getMinY());
  const float maxX = std::min(a.getMaxX(), b.getMaxX());
  const float maxY = std::min(a.getMaxY(), b.getMaxY());
  // Rectangles that do not meet would give a negative side, so it is clamped: x ranges 0..10 and
  // 20..30 give 10 - 20, hence width 0.
  return Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
}

}  // namespace

ClippingRectangleNode* ClippingRectangleNode::create() { return createAutoreleased<ClippingRectangleNode>(); }

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
  ClippingRectangleNode* node = create();
  if (node) node->setClippingRegion(clippingRegion);
  return node;
}

void ClippingRectangleNode::visitClipped(Renderer* renderer, const Rect& worldRect,
                                         const std::function<void()>& drawSubtree) {
  if (!renderer) {
    drawSubtree();
    return;
  }
  const bool wasEnabled = renderer->isScissorEnabled();
  // A copy rather than a reference, so that setting the new rectangle cannot alter the one put
  // back later.
  const Rect previous = renderer->scissorRect();
  renderer->setScissorEnabled(true);
  renderer->setScissorRect(wasEnabled ? intersection(previous, worldRect) : worldRect);
  drawSubtree();
  if (wasEnabled) {
    renderer->setScissorRect(previous);
  } else {
    renderer->setScissorEnabled(false);
  }
}

void ClippingRectangleNode::visit(Renderer* renderer) {
  if (!isVisible()) return;
  if (!enabled_) {
    Node::visit(renderer);
    return;
  }
  const Rect worldRect = getNodeToWorldTransform().apply(region_);
  // Calls the base visit by name; a plain visit here would come back to this method without end.
  visitClipped(renderer, worldRect, [this, renderer] { Node::visit(renderer); });
}

}  // namespace engine
