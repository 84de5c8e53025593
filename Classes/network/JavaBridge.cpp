/*
 * Keeps the process-wide pointer to the Java bridge and routes the data store's platform questions
 * through Differentplatforms while a bridge is installed.
 */
#include "network/JavaBridge.h"

#include <atomic>
#include <climits>
#include <cstdlib>

#include "info/DevicePlatform.h"
#include "network/Differentplatforms.h"

namespace {

std::atomic<JavaBridge*> g_bridge{nullptr};

// The data store's questions to the platform, asked of the bridge's native
// side (created on first use).
class BridgedDevicePlatform final : public DevicePlatform {
 public:
  bool getPermissionState(int32_t permission) override {
    return platforms().getPermissionState(static_cast<ClientInfo::Permission>(permission));
  }
  void requestPermission(int32_t permission) override {
    platforms().requestPermission(static_cast<ClientInfo::Permission>(permission));
  }
  std::string getMainServerUrl() override { return platforms().getMainServerUrl(); }

 private:
  static Differentplatforms& platforms() { return *Singleton<Differentplatforms>::instance(true); }
};

BridgedDevicePlatform g_bridgedDevicePlatform;

}  // namespace

JavaBridge* JavaBridge::current() { return g_bridge.load(); }

void JavaBridge::install(JavaBridge* bridge) {
  g_bridge.store(bridge);
  // The adapter is a static object, so only the bridge itself has to be kept alive by the
  // installer until it is replaced or removed.
  DevicePlatform::install(bridge != nullptr ? &g_bridgedDevicePlatform : nullptr);
}

int32_t javaDecimal(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  // "12abc" gives 12 and "3000000000" gives 2147483647. strtoll itself stops at the long long
  // limits, so even longer digit runs end in these two checks.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}
