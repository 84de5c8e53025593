/*
 * Creates menus and applies "enabled" itself; any other check, or a node that is not a Menu, goes
 * to the layer loader.
 */
#include "engine/layout/MenuLoader.h"

#include "engine/widgets/Menu.h"

namespace engine {

Node* MenuLoader::createNode() const { return Menu::create(); }

bool MenuLoader::onHandleCheck(Node* node, const std::string& name, bool value) const {
  auto* menu = dynamic_cast<Menu*>(node);
  if (name != "enabled" || !menu) return LayerLoader::onHandleCheck(node, name, value);
  menu->setEnabled(value);
  return true;
}

}  // namespace engine
