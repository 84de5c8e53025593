#pragma once
// Loader of the class "ScrollView": "viewSize", "contentSize" (the scrolled
// content), "direction" (0 horizontal, 1 vertical, 2 both, -1 none),
// "bounce", "clipToBounds", "touchEnabled" and every node property. The
// node's children become the scrolled content.
#include "engine/layout/LayerLoader.h"

namespace engine {

class ScrollViewLoader : public LayerLoader {
 public:
  Node* createNode() const override;
  bool onHandleSize(Node* node, const std::string& name, const Size& points) const override;
  bool onHandleInteger(Node* node, const std::string& name, int value) const override;
  bool onHandleCheck(Node* node, const std::string& name, bool value) const override;
};

}  // namespace engine
