#include "engine/platform/Device.h"

namespace engine {

namespace {

std::string& languageCode() {
  static std::string code = Device::kDefaultLanguageCode;
  return code;
}

Size& surfaceSize() {
  static Size size(Device::kDefaultSurfaceWidth, Device::kDefaultSurfaceHeight);
  return size;
}

}  // namespace

const Size& Device::getSurfaceSize() { return surfaceSize(); }

void Device::setSurfaceSize(const Size& size) { surfaceSize() = size; }

const std::string& Device::getLanguageCode() { return languageCode(); }

void Device::setLanguageCode(const std::string& code) { languageCode() = code.empty() ? kDefaultLanguageCode : code; }

}  // namespace engine
