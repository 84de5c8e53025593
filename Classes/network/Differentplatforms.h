#pragma once
// The native-to-Java direction of the Java bridge: platform configuration,
// network type, permissions, vibration and restart, asked of the app's Java
// layer; and the device facts of the owned DeviceImpl.
#include <memory>
#include <string>

#include "foundation/Singleton.h"
#include "info/ClientInfo.h"

class DeviceImpl;

class Differentplatforms : public Singleton<Differentplatforms> {
 public:
  enum DeviceInterfaceOrientation {
    DeviceInterfaceOrientationUnknown = 0,
    DeviceInterfaceOrientationPortrait = 1,
    DeviceInterfaceOrientationLandscape = 2,
  };

  static constexpr const char* kInterfaceRotateEvent = "event_interface_rotate";

  Differentplatforms();
  ~Differentplatforms();
  Differentplatforms(const Differentplatforms&) = delete;
  Differentplatforms& operator=(const Differentplatforms&) = delete;

  // Static methods of the Java class UtilManager.
  void reOpenApp();
  // The Java layer's network type; 0 when it cannot be asked.
  int getNetworkStatus();
  // The outcome comes back later through "permisson_repost_state".
  void requestPermission(ClientInfo::Permission permission);
  bool getPermissionState(ClientInfo::Permission permission);
  void vibrator();

  // Platform configuration of the Java object "PlatformConfig"; "" (or 0)
  // before Java has handed it over.
  std::string getPlatformId();
  std::string getUserForm();
  std::string getChannel();
  int getLoginMode();
  std::string getMainServerUrl();
  std::string getSdkLaunchMode();

  int getInterfaceOrientation();
  // Announces kInterfaceRotateEvent; the orientation itself is not used.
  void onInterfaceOrientationRotate(DeviceInterfaceOrientation orientation);
  bool isIPhoneX() const { return false; }
  float getHomeHeight() const { return isIPhoneX() ? 29.0f : 0.0f; }
  float getSensorHeight() const { return isIPhoneX() ? 75.0f : 0.0f; }
  // Nothing to do on this platform: the round-trip time and the battery level
  // reach ClientInfo through the Java layer's own messages.
  void getRTT(const std::string& host);
  void getBatteryReceiver();
  void toWeiXinShare(const std::string& text);

 private:
  std::string getConfigInfo(int key);

  std::unique_ptr<DeviceImpl> device_;
};
