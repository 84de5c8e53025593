#pragma once
// The desktop's device key store: a random 256-bit key in a file of its own
// ("device.key", owner-only permissions) in the writable folder, made on
// first use, never in the settings store. Secrets are sealed with AES-256-GCM
// under a fresh 96-bit nonce: the sealed text is "k1:" followed by the Base64
// of nonce, cipher text and 128-bit tag, so an altered or foreign value fails
// to open.
#include <string>

#include "network/DeviceKeyStore.h"

namespace desktop {

class DesktopKeyStore final : public DeviceKeyStore {
 public:
  static constexpr const char* kKeyFile = "device.key";
  static constexpr const char* kSealedPrefix = "k1:";

  // The key file lies in `folder` (the writable folder, with its "/").
  explicit DesktopKeyStore(std::string folder);

  std::string seal(const std::string& plain) override;
  bool open(const std::string& sealed, std::string* plain) override;
  bool isSealed(const std::string& text) const override;

 private:
  // Reads the key, making the file when there is none; false when neither works.
  bool loadKey();

  std::string folder_;
  std::string key_;
};

}  // namespace desktop
