/*
 * Gives each hook a default that answers an empty function, so a derived class overrides just the
 * hooks whose names it knows.
 */
#include "engine/layout/LayoutSelectorResolver.h"

namespace engine {

LayoutControlHandler LayoutSelectorResolver::onResolveCCBCCControlSelector(Object*, const char*) { return {}; }

LayoutMenuItemHandler LayoutSelectorResolver::onResolveCCBCCMenuItemSelector(Object*, const char*) { return {}; }

LayoutCallFuncHandler LayoutSelectorResolver::onResolveCCBCCCallFuncSelector(Object*, const char*) { return {}; }

}  // namespace engine
