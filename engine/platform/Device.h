#pragma once
// Facts about the device that the platform layer reports to the engine. Until
// it does, the defaults below hold. Main thread only.
#include <string>

#include "engine/base/Size.h"

namespace engine {

class Device {
 public:
  static constexpr const char* kDefaultLanguageCode = "en";
  static constexpr float kDefaultSurfaceWidth = 960.0f;
  static constexpr float kDefaultSurfaceHeight = 640.0f;
  // The screen density the platform reports, in dots per inch.
  static constexpr int kDefaultDPI = 160;

  // The system the game runs on; the phone build and its desktop stand-ins
  // run as the Android app.
  enum class Platform { Android, IPhone, IPad, Other };

  // The two-letter code of the device's language ("zh", "en", ...).
  static const std::string& getLanguageCode();
  static void setLanguageCode(const std::string& code);

  // The drawing surface the platform gives the game, in pixels (the screen
  // of a phone, the window of the desktop host).
  static const Size& getSurfaceSize();
  static void setSurfaceSize(const Size& size);

  static int getDPI();
  static void setDPI(int dpi);
  static Platform getTargetPlatform();
  static void setTargetPlatform(Platform platform);
};

}  // namespace engine
