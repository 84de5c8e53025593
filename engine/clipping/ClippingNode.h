#pragma once
// Clips its subtree to the shape of a stencil node: the stencil is drawn into
// the stencil mask, then the children are drawn where the mask is set (or,
// inverted, where it is not). With an alpha threshold below 1 only stencil
// pixels whose alpha passes the threshold count (drawn with the alpha-test
// program). The stencil node is retained and drawn in this node's space.
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);

  void setStencil(Node* stencil);
  Node* getStencil() const { return stencil_.get(); }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }
  // 1 (the default) draws the whole stencil shape.
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  float getAlphaThreshold() const { return alphaThreshold_; }

  void visit(Renderer* renderer) override;
  void onEnter() override;
  void onExit() override;

 protected:
  ~ClippingNode() override;

 private:
  RefPtr<Node> stencil_;
  bool inverted_ = false;
  float alphaThreshold_ = 1.0f;
};

}  // namespace engine
