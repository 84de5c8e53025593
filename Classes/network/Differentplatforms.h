#pragma once
// The native-to-Java direction of the Java bridge: platform configuration,
// network type, permissions, vibration and restart, asked of the app's Java
// layer; and the device facts of the owned DeviceImpl.
#include <memory>
#include <string>

#include "foundation/Singleton.h"
#include "info/ClientInfo.h"

class DeviceImpl;
struct _RechargeData;

class Differentplatforms : public Singleton<Differentplatforms> {
 public:
  enum DeviceInterfaceOrientation {
    DeviceInterfaceOrientationUnknown = 0,
    DeviceInterfaceOrientationPortrait = 1,
    DeviceInterfaceOrientationLandscape = 2,
  };

  // The Java layer's result of a payment; its texts are "Rechange_code%d".
  // 1 and above are successes, 0 and below failures.
  enum RechangeCode : int32_t {};

  static constexpr const char* kInterfaceRotateEvent = "event_interface_rotate";
  static constexpr const char* kShareSuccessEvent = "event_share_success";
  static constexpr const char* kShareFailEvent = "event_share_fail";
  // The Java object that takes payments, and its entry.
  static constexpr const char* kPaymentObject = "BaseSDKRealization";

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

  // Hands the purchase to the channel's payment as JSON text (payMoney of the
  // Java payment object); nothing when Java has not handed that object over.
  void toRequestRecharge(const _RechargeData& data);
  // The payment's result: ends the pending payment first, then a toast of
  // "Rechange_code<code>" (normal for a success, error otherwise).
  void rechangeCallBack(RechangeCode code);
  // The share's result: 0 is a normal toast and kShareSuccessEvent, anything
  // else an error toast and kShareFailEvent ("WeiXinShareResult_<result>").
  void toShowWeiXinShareResult(int result);

 private:
  std::string getConfigInfo(int key);

  std::unique_ptr<DeviceImpl> device_;
};
