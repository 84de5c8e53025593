#pragma once
// What the data store asks of the platform: whether a permission is granted,
// a request for one, and the main server's address from the platform
// configuration. The native side of the Java bridge answers while a Java layer
// is connected (installing the bridge installs it here); without one the
// defaults answer: nothing granted, nothing asked, no address.
//
// Main thread only.
#include <cstdint>
#include <string>

class DevicePlatform {
 public:
  virtual ~DevicePlatform() = default;

  // Permission numbers as ClientInfo::Permission numbers them.
  virtual bool getPermissionState(int32_t /*permission*/) { return false; }
  // The outcome comes back later as the notice "permisson_repost_state".
  virtual void requestPermission(int32_t /*permission*/) {}
  virtual std::string getMainServerUrl() { return std::string(); }

  // The installed platform, or the defaults when none is installed.
  static DevicePlatform& current();
  // Installs `platform` (not owned); null restores the defaults.
  static void install(DevicePlatform* platform);
};
