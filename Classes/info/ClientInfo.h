#pragma once
// What the client knows about its device: identifiers, operating-system
// version, screen size, network type and the cached state of the app's
// permissions. Network changes and measured round-trip times are passed on as
// custom events. Lives for the whole process (it registers no clear function),
// so the device facts survive a soft restart.
#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Object.h"
#include "foundation/Singleton.h"

class ClientInfo : public engine::Object, public Singleton<ClientInfo> {
 public:
  // Permission numbers as the platform layer defines them.
  enum Permission : int32_t {
    PermissionRecordAudio = 1,  // the microphone, for the battle voice rooms
  };

  // Settings-store key of the device score, and the score above which a device is low-end.
  static const char* const kMeasurePointKey;
  // Events: the network type changed (no data); a measured round-trip time
  // (the int milliseconds).
  static constexpr const char* kNetworkChangeEvent = "event_newwork_change";
  static constexpr const char* kNetworkDelayEvent = "event_update_network_delay";
  static constexpr int kLowEndScoreAbove = 4;

  ClientInfo() = default;
  ~ClientInfo() override = default;

  virtual std::string getOSVersion() const { return m_OSVersion; }
  virtual void setOSVersion(std::string value) { m_OSVersion = std::move(value); }
  virtual int32_t getOSVersionInt() const { return m_OSVersionInt; }
  virtual void setOSVersionInt(int32_t value) { m_OSVersionInt = value; }
  virtual std::string getUDID() const { return m_UDID; }
  virtual void setUDID(std::string value) { m_UDID = std::move(value); }
  virtual std::string getIMEI() const { return m_IMEI; }
  virtual void setIMEI(std::string value) { m_IMEI = std::move(value); }
  virtual int32_t getNetworkStatus() const { return m_NetworkStatus; }
  virtual std::string getDeviceToken() const { return m_DeviceToken; }
  virtual void setDeviceToken(std::string value) { m_DeviceToken = std::move(value); }
  virtual std::string getDeviceModel() const { return m_DeviceModel; }
  virtual void setDeviceModel(std::string value) { m_DeviceModel = std::move(value); }
  virtual float getScreenWidth() const { return m_ScreenWidth; }
  virtual void setScreenWidth(float value) { m_ScreenWidth = value; }
  virtual float getScreenHeight() const { return m_ScreenHeight; }
  virtual void setScreenHeight(float value) { m_ScreenHeight = value; }
  virtual std::string getIDFA() const { return m_IDFA; }
  virtual void setIDFA(std::string value) { m_IDFA = std::move(value); }
  virtual int32_t getBatteryReceiver() const { return m_BatteryReceiver; }
  virtual void setBatteryReceiver(int32_t value) { m_BatteryReceiver = value; }

  // Announces the change (listeners still read the previous status) when it is
  // forced or the status differs, then stores the status.
  void setNetworkStatus(int status, bool force);
  // Dispatches kNetworkChangeEvent.
  void networkChange();
  // Dispatches kNetworkDelayEvent with the round-trip time; not stored.
  void setRTT(int milliseconds);

  // Asks the platform whether the microphone permission is granted and caches the answer.
  void checkPermissionState();
  // The cached state; false for a permission never checked.
  bool getPermissionState(Permission permission) const;
  void requestPermission(Permission permission);

  // True for a low-end device. The score is computed once per installation and
  // kept in the settings store, and only once the platform has reported the
  // graphics driver's capabilities: before that the device counts as capable
  // and nothing is stored, so a score is never made from values nobody supplied.
  bool detectDevice();

 private:
  int measureDevicePoints() const;

  std::string m_OSVersion;
  int32_t m_OSVersionInt = 0;
  std::string m_UDID;
  std::string m_IMEI;
  int32_t m_NetworkStatus = 0;
  std::string m_DeviceToken;
  std::string m_DeviceModel;
  float m_ScreenWidth = 0.0f;
  float m_ScreenHeight = 0.0f;
  std::string m_IDFA;
  std::map<int32_t, bool> permissionStates_;
  int32_t m_BatteryReceiver = 0;
};
