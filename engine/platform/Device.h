#pragma once
// Facts about the device that the platform layer reports to the engine. Until
// it does, the defaults below hold. Main thread only.
#include <string>

namespace engine {

class Device {
 public:
  static constexpr const char* kDefaultLanguageCode = "en";

  // The two-letter code of the device's language ("zh", "en", ...).
  static const std::string& getLanguageCode();
  static void setLanguageCode(const std::string& code);
};

}  // namespace engine
