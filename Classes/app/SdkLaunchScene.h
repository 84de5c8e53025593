#pragma once
// The optional splash before the logo: it waits (for a minimum time, or until
// the channel SDK has finished initialising, or both) and then switches to the
// launch scene. The launch mode comes from the platform configuration as
// "<mode bits>[,<minimum seconds>]"; with the open bit clear the splash is
// never shown: making it hands over to the launch scene at once and reports
// that no SDK launch scene was made.
#include "app/SceneBase.h"

class SdkLaunchScene : public SceneBase {
 public:
  enum SdkLaunchMode : int32_t {
    SDK_LAUNCH_OPEN = 1,          // the splash is shown at all
    SDK_LAUNCH_PICTURE = 2,       // with the picture "sdkLaunch.png"
    SDK_LAUNCH_WAIT_SDK = 4,      // until the SDK reports it is ready
    SDK_LAUNCH_WAIT_MINIMUM = 8,  // with the SDK wait, also the minimum time
  };
  static constexpr float kDefaultMinimumSeconds = 3.0f;
  static constexpr const char* kLoopKey = "SdkLaunchScene::loop";
  static constexpr const char* kPicture = "sdkLaunch.png";

  static SdkLaunchScene* createScene();

  bool init() override;
  // Every bit of `mode` is set.
  bool isOpen(int32_t mode) const { return (mode_ & mode) == mode; }
  int32_t getMode() const { return mode_; }
  float getMinimumSeconds() const { return minimumSeconds_; }
  // The per-frame wait.
  void loop(float dt);

 protected:
  SdkLaunchScene();

 private:
  int32_t mode_ = 0;
  float minimumSeconds_ = kDefaultMinimumSeconds;
  float elapsedSeconds_ = 0.0f;
};
