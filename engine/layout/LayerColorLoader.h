#pragma once
// Loader of the class "LayerColor": a layer filled with its node colour and
// opacity (white and opaque until the layout says otherwise).
#include "engine/layout/LayerLoader.h"

namespace engine {

class LayerColorLoader : public LayerLoader {
 public:
  Node* createNode() const override;
  bool onHandleBlend(Node* node, const std::string& name, const BlendFunc& blend) const override;
};

}  // namespace engine
