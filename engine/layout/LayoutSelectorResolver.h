#pragma once
// Implemented by a class that hands out handlers for the selectors a layout
// names: control selectors (registered on the control for the file's event
// mask), menu-item selectors and call-function selectors (the timelines'
// callback keys). Each hook answers an empty function for a name it does not
// know; the default implementations know none.
#include <functional>

namespace engine {

class Node;
class Object;

// A control's handler: the control that fired and the control event (1 touch
// down, 32 touch up inside, ...).
using LayoutControlHandler = std::function<void(Object* sender, int controlEvent)>;
// A menu item's handler: the item that was activated.
using LayoutMenuItemHandler = std::function<void(Object* sender)>;
// A timeline callback key's handler: the node whose timeline reached the key
// (the document's root).
using LayoutCallFuncHandler = std::function<void(Node* node)>;

class LayoutSelectorResolver {
 public:
  virtual ~LayoutSelectorResolver() = default;
  virtual LayoutControlHandler onResolveCCBCCControlSelector(Object* target, const char* selectorName);
  virtual LayoutMenuItemHandler onResolveCCBCCMenuItemSelector(Object* target, const char* selectorName);
  virtual LayoutCallFuncHandler onResolveCCBCCCallFuncSelector(Object* target, const char* selectorName);
};

}  // namespace engine
