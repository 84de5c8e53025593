#include "info/GraphicsCapabilities.h"

namespace {
GraphicsCapabilities g_capabilities;
}  // namespace

const GraphicsCapabilities& GraphicsCapabilities::current() { return g_capabilities; }

void GraphicsCapabilities::install(const GraphicsCapabilities& capabilities) { g_capabilities = capabilities; }
