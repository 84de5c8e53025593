/*
 * Holds the device facts in process-wide variables shared by the static getters and setters, each
 * starting from its default. Nothing here locks them or tells other code about a change.
 */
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

int g_dpi = Device::kDefaultDPI;
Device::Platform g_platform = Device::Platform::Android;

}  // namespace

int Device::getDPI() { return g_dpi; }

void Device::setDPI(int dpi) { g_dpi = dpi; }

Device::Platform Device::getTargetPlatform() { return g_platform; }

void Device::setTargetPlatform(Platform platform) { g_platform = platform; }

const Size& Device::getSurfaceSize() { return surfaceSize(); }

void Device::setSurfaceSize(const Size& size) { surfaceSize() = size; }

const std::string& Device::getLanguageCode() { return languageCode(); }

// An empty code puts the default language back, so callers of the getter need not handle an empty
// string.
void Device::setLanguageCode(const std::string& code) { languageCode() = code.empty() ? kDefaultLanguageCode : code; }

}  // namespace engine
