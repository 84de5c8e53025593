/*
 * Keeps one shared set of driver values beside a flag, because zeroed values alone could not show
 * whether anything has been installed.
 */
#include "info/GraphicsCapabilities.h"

namespace {
GraphicsCapabilities g_capabilities;
bool g_known = false;
}  // namespace

const GraphicsCapabilities& GraphicsCapabilities::current() { return g_capabilities; }

bool GraphicsCapabilities::known() { return g_known; }

void GraphicsCapabilities::install(const GraphicsCapabilities& capabilities) {
  g_capabilities = capabilities;
  g_known = true;
}

void GraphicsCapabilities::forget() {
  g_capabilities = GraphicsCapabilities();
  g_known = false;
}
