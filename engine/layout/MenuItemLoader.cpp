/*
 * Creates menu items, applies "enabled" and connects the tap handler, passing other checks to the
 * node loader.
 */
#include "engine/layout/MenuItemLoader.h"

#include "engine/widgets/MenuItem.h"

namespace engine {

Node* MenuItemLoader::createNode() const { return MenuItem::create(); }

bool MenuItemLoader::onHandleCheck(Node* node, const std::string& name, bool value) const {
  auto* item = dynamic_cast<MenuItem*>(node);
  if (name != "enabled" || !item) return NodeLoader::onHandleCheck(node, name, value);
  item->setEnabled(value);
  return true;
}

bool MenuItemLoader::setMenuItemHandler(Node* node, const LayoutMenuItemHandler& handler) const {
  auto* item = dynamic_cast<MenuItem*>(node);
  if (!item) return false;
  // The handler is captured by value because the callback runs long after this call's reference
  // has ended.
  item->setCallback([handler](MenuItem* activated) { handler(activated); });
  return true;
}

}  // namespace engine
