#pragma once
// The application delegate: what the game does when the platform launches it
// and when it leaves and regains the screen. Launch: the view "IronvaleGame"
// (when the platform made none), 50 frames a second, the screen size kept in
// ClientInfo, a design resolution of 1704 × 960 (fixed height for screens
// wider than 1.78 : 1, fixed width otherwise), the search paths, the random
// seed, the permission check, start-up step 1, then the first scene. Before
// all of that the launch runs the game's installation: the answers the upper
// modules give to the interfaces of the lower ones (this module cannot see
// them; the top of the module order hands the installation in).
#include "engine/base/Size.h"
#include "engine/platform/Application.h"

class AppDelegate : private engine::Application {
 public:
  static constexpr const char* kViewName = "IronvaleGame";
  static constexpr double kAnimationInterval = 0.02;
  static constexpr float kDesignWidth = 1704.0f;
  static constexpr float kDesignHeight = 960.0f;
  // Screens wider than this (width ÷ height, as a 32-bit float) keep the height.
  static constexpr float kWideScreenRatio = 1.78f;
  static constexpr const char* kEnterBackgroundEvent = "event_enterbackground";
  static constexpr const char* kEnterForegroundEvent = "event_enterforeground";
  static constexpr const char* kBackgroundTimeKey = "applicationDidEnterBackgroundTime";

  // Installs the game's interface answers; it is run by every launch, so it
  // must install nothing twice itself.
  using Installation = void (*)();

  // Without an installation the interfaces' headless defaults answer.
  explicit AppDelegate(Installation installation = nullptr) : installation_(installation) {}
  ~AppDelegate() override = default;

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  using engine::Application::getCurrentLanguageCode;
  using engine::Application::run;
  // The engine's side of the delegate, for the platform that drives it (the
  // product library's activity owns the delegate through it).
  engine::Application* asApplication() { return this; }

 private:
  const Installation installation_;
};
