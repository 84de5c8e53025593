#pragma once
// Implemented by a class that hands out handlers for the selectors a layout
// names: control selectors (registered on the control for the file's event
// mask), menu-item selectors and call-function selectors (the timelines'
// callback keys). Each hook answers an empty function for a name it does not
// know; the default implementations know none.
#include <cstring>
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

// The glue of selector resolving, inside the three hooks (whose parameters
// must be named `target` and `selectorName`): when the target and the name
// match, answer a handler that calls the member function on the object.
//
//   IV_LAYOUT_CONTROL_SELECTOR(this, "terminate", &FixedContainer::onTerminate);  // (Object*, int)
//   IV_LAYOUT_MENU_ITEM_SELECTOR(this, "onMenu", &HallTopBar::onMenu);            // (Object*)
//   IV_LAYOUT_CALL_FUNC_SELECTOR(this, "showItems", &BattleResultUI::showItems);  // (Node*)
//   return nullptr;
#define IV_LAYOUT_CONTROL_SELECTOR(TARGET, NAME, METHOD)                                            \
  do {                                                                                              \
    if (target == (TARGET) && std::strcmp(selectorName, (NAME)) == 0) {                             \
      auto* const layoutSelf = (TARGET);                                                            \
      return [layoutSelf](::engine::Object* sender, int event) { (layoutSelf->*(METHOD))(sender, event); }; \
    }                                                                                               \
  } while (0)

#define IV_LAYOUT_MENU_ITEM_SELECTOR(TARGET, NAME, METHOD)                                          \
  do {                                                                                              \
    if (target == (TARGET) && std::strcmp(selectorName, (NAME)) == 0) {                             \
      auto* const layoutSelf = (TARGET);                                                            \
      return [layoutSelf](::engine::Object* sender) { (layoutSelf->*(METHOD))(sender); };           \
    }                                                                                               \
  } while (0)

#define IV_LAYOUT_CALL_FUNC_SELECTOR(TARGET, NAME, METHOD)                                          \
  do {                                                                                              \
    if (target == (TARGET) && std::strcmp(selectorName, (NAME)) == 0) {                             \
      auto* const layoutSelf = (TARGET);                                                            \
      return [layoutSelf](::engine::Node* node) { (layoutSelf->*(METHOD))(node); };                 \
    }                                                                                               \
  } while (0)
