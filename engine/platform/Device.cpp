#include "engine/platform/Device.h"

namespace engine {

namespace {

std::string& languageCode() {
  static std::string code = Device::kDefaultLanguageCode;
  return code;
}

}  // namespace

const std::string& Device::getLanguageCode() { return languageCode(); }

void Device::setLanguageCode(const std::string& code) { languageCode() = code.empty() ? kDefaultLanguageCode : code; }

}  // namespace engine
