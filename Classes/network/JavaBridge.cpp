#include "network/JavaBridge.h"

#include <atomic>
#include <climits>
#include <cstdlib>

namespace {
std::atomic<JavaBridge*> g_bridge{nullptr};
}  // namespace

JavaBridge* JavaBridge::current() { return g_bridge.load(); }

void JavaBridge::install(JavaBridge* bridge) { g_bridge.store(bridge); }

int32_t javaDecimal(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}
