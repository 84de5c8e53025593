#pragma once
// The interface a platform SDK adapter implements, with the answers of a build
// without a channel SDK. No login mode goes through it: they ask
// Differentplatforms for the ids and call the Java layer themselves.
struct _RechargeData;

class SDKBase {
 public:
  virtual bool isDefaultPlatform() { return true; }
  virtual const char* getClientKey() { return "10101001"; }
  virtual const char* getUserFrom() { return getClientKey(); }
  virtual const char* getChannel() { return "1010101"; }
  virtual int getPackType() { return 132; }
  virtual const char* getPlatformId() { return "10101"; }
  virtual void login() {}
  virtual void logout() {}
  virtual void pay(_RechargeData&) {}
  virtual void showToolBar() {}
  virtual void hideToolBar() {}
  virtual bool isDebug() { return false; }
  virtual void showCenterAction() {}
  virtual void startSDK() {}
  virtual void ApplicationDidFinishLaunchingWithOptions(void*, void*) {}
  virtual void ApplicationWillTerminate(void*) {}
  virtual void ApplicationDidBecomeActive(void*) {}
  virtual void ApplicationDidEnterBackground(void*) {}
  virtual void applicationWillEnterForeground(void*) {}
  virtual void ApplicationDidRegisterForRemoteToken(void*) {}
  virtual bool ApplicationhandleOpenURL(void*, void*) { return true; }
  virtual bool ApplicationOpenSourceApplicationWithAnnotation(void*, void*, void*, void*, ...) { return true; }

 protected:
  // Adapters are owned and deleted as their own type.
  ~SDKBase() = default;
};
