#pragma once
// Loader of the class "MenuItem": an item of a menu whose tap runs the
// handler of its menu-item selector; "enabled" and every node property.
#include "engine/layout/NodeLoader.h"

namespace engine {

class MenuItemLoader : public NodeLoader {
 public:
  Node* createNode() const override;
  bool onHandleCheck(Node* node, const std::string& name, bool value) const override;
  bool setMenuItemHandler(Node* node, const LayoutMenuItemHandler& handler) const override;
};

}  // namespace engine
