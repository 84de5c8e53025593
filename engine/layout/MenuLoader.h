#pragma once
// Loader of the class "Menu": a layer of menu items (its children) that takes
// touches; "enabled" and every node property.
#include "engine/layout/LayerLoader.h"

namespace engine {

class MenuLoader : public LayerLoader {
 public:
  Node* createNode() const override;
  bool onHandleCheck(Node* node, const std::string& name, bool value) const override;
};

}  // namespace engine
