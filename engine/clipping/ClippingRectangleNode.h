#pragma once
// Clips its subtree to a rectangle in its own space with the scissor test. The
// scissor state in force before it (on or off, and its rectangle) is restored
// after the subtree; inside another scissor clip the rectangle used is the
// intersection of the two.
#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

namespace engine {

class ClippingRectangleNode : public Node {
 public:
  static ClippingRectangleNode* create();
  static ClippingRectangleNode* create(const Rect& clippingRegion);

  void setClippingRegion(const Rect& region) { region_ = region; }
  const Rect& getClippingRegion() const { return region_; }
  void setClippingEnabled(bool enabled) { enabled_ = enabled; }
  bool isClippingEnabled() const { return enabled_; }

  void visit(Renderer* renderer) override;

  // Wraps `drawSubtree` in the scissor rectangle `worldRect` (window points),
  // intersected with any scissor already on, and restores the state after. For
  // every node that clips its own subtree by scissor.
  static void visitClipped(Renderer* renderer, const Rect& worldRect, const std::function<void()>& drawSubtree);

 private:
  Rect region_;
  bool enabled_ = true;
};

}  // namespace engine
