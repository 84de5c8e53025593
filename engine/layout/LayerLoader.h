#pragma once
// Loader of the class "Layer": a layer (window-sized until the layout gives
// it a content size) with every node property.
#include "engine/layout/NodeLoader.h"

namespace engine {

class LayerLoader : public NodeLoader {
 public:
  Node* createNode() const override;
};

}  // namespace engine
