#pragma once
// Draws its sprite children, all showing one texture, as one batch. A sprite
// in a batch reports `isBatched` and draws nothing on its own: visited
// directly it shows nothing, the batch draws it (in child order, with its own
// subtree after it). Only sprites of the batch's texture may join; others are
// refused with a log line.
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/textures/Texture2D.h"

namespace engine {

class Sprite;

class SpriteBatchNode : public Node {
 public:
  static SpriteBatchNode* createWithTexture(Texture2D* texture);

  Texture2D* getTexture() const { return texture_.get(); }

  using Node::addChild;
  void addChild(Node* child, int localZOrder, int tag) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

  void visit(Renderer* renderer) override;

  bool initWithTexture(Texture2D* texture);

 protected:
  ~SpriteBatchNode() override;

 private:
  RefPtr<Texture2D> texture_;
};

}  // namespace engine
