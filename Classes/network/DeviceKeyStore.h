#pragma once
// The device's key store, beside the Java bridge: it keeps the app's secret
// key, which never leaves it, and seals and opens short secrets with it
// (authenticated encryption). The platform installs its store; until then
// the default store has no key, so nothing can be sealed and nothing that
// needs sealing is kept.
#include <string>

class DeviceKeyStore {
 public:
  virtual ~DeviceKeyStore() = default;

  // The sealed form of `plain` as text; "" when the store has no key.
  virtual std::string seal(const std::string& plain);
  // The plain text of a sealed form; false when it was not sealed with this
  // store's key or has been altered.
  virtual bool open(const std::string& sealed, std::string* plain);
  // Whether the text has the sealed form (whether or not it opens).
  virtual bool isSealed(const std::string& text) const;

  // The store in force, never null.
  static DeviceKeyStore& current();
  // Installs a store (null: the default again); the caller keeps it alive.
  static void install(DeviceKeyStore* store);
};
