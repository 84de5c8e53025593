#pragma once
// The desktop's stand-in for the app's Java layer. It plays the Java classes
// the native side talks to: the static UtilManager, the PlatformConfig and SDK
// objects it hands over, and JNICallManagerJ, whose two native entry points it
// calls. Answers come from a configuration; every call the native side makes
// is recorded. Like the real Java layer, it may be driven from any thread:
// whatever it hands to the native side is delivered on the engine's main
// thread through the director's main-thread queue, in the next frame.
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "info/GraphicsCapabilities.h"
#include "network/JavaBridge.h"

namespace desktop {

struct DesktopJavaConfig {
  // PlatformConfig.getConfigInfo answers by key (1 platform id, 2 user form,
  // 3 channel, 4 login mode, 5 main-server address, 7 SDK launch mode).
  std::map<int32_t, std::string> platformConfig;
  // Device facts, reported through the "iClientInfo::..." messages.
  std::string imei;
  std::string uuid;
  std::string deviceModel;
  std::string osVersion;
  int32_t osVersionInt = 0;
  int32_t batteryLevel = 0;
  // UtilManager.getNetWorkType.
  int32_t networkType = 0;
  // Granted permissions by number; a permission not listed is denied.
  std::map<int32_t, bool> permissions;
  // What the driver of the surface the activity creates reports: by default a
  // current desktop driver (large textures, any texture size, ETC decoded).
  GraphicsCapabilities graphics{16384, true, true};
};

// One call from the native side: the Java class, the method, its JNI
// signature and the arguments.
struct JavaCall {
  std::string className;
  std::string method;
  std::string signature;
  std::vector<JavaValue> args;
};

class DesktopJavaLayer final : public JavaBridge {
 public:
  // Java class names of the objects this layer can hand over.
  static const char* const kPlatformConfigClass;
  static const char* const kBaseSDKRealizationClass;
  static const char* const kSDKPlusRealizationClass;
  // The SDK's answers to the native side's login calls.
  static constexpr const char* kSdkResultMessage = "iLoginUserInfo::setThreePathData";
  static constexpr const char* kSdkStateMessage = "iLoginManager::setLoginState";

  explicit DesktopJavaLayer(DesktopJavaConfig config);
  // Uninstalls itself when it is the installed bridge.
  ~DesktopJavaLayer() override;
  DesktopJavaLayer(const DesktopJavaLayer&) = delete;
  DesktopJavaLayer& operator=(const DesktopJavaLayer&) = delete;

  // JavaBridge: the native side's calls into Java (recorded).
  std::optional<JavaValue> callStatic(const std::string& className, const std::string& method,
                                      const std::string& signature, const std::vector<JavaValue>& args) override;
  std::optional<JavaValue> callMethod(JavaObjectRef object, const std::string& method, const std::string& signature,
                                      const std::vector<JavaValue>& args) override;
  void deleteGlobalRef(JavaObjectRef object) override;
  void finishApplication() override;

  // The Java side. Any thread; delivery happens in the next frame on the main thread.
  // Creates an object of the Java class and hands a new global reference to it
  // to JNICallManagerJ.saveJObjectToNative under `name`; returns that reference.
  JavaObjectRef saveObjectToNative(const std::string& name, const std::string& className);
  // The values later PlatformConfig objects are created with.
  void setPlatformConfig(std::map<int32_t, std::string> values);
  // JNICallManagerJ.sendToNative(name, argument).
  void sendToNative(const std::string& name, const std::string& argument);
  // The channel's payment and share SDKs answering with a result code, as
  // the activity reports them back.
  void answerPurchase(int32_t code);
  void answerShare(int32_t result);
  // How the channel SDK answers the next login calls ("login" ()V or (I)V of
  // BaseSDKRealization), one entry a call, oldest first; with the script used
  // up every login succeeds. An entry is one of
  //   "ok"          the login result, then state "4"
  //   "cancel"      no answer at all (the player closed the SDK's screen)
  //   "duplicate"   the login result twice, then "4"
  //   "noplatform"  a result without "platform", then "4"
  //   "invalid"     a result that is not JSON, then "4"
  //   "raw:TEXT"    TEXT as the result, then "4"
  // The result is the one of the login mode that platform configuration key 4
  // names: 20 an opaque code; 100 {"uid","sdkParam"}; 7 WeChat (2)
  // {"platform","code"}, QQ (3) and others {"platform","accessToken",
  // "openid"}; 6 {"platform","accessToken","openid"}. Every login gets a new
  // code and token. "logout" ()V answers with state "13".
  void scriptSdkLogins(std::vector<std::string> answers);
  // Whether "logout" is answered at once (the default) or held until
  // answerSdkLogout(), as an SDK that takes its time.
  void holdSdkLogout(bool hold);
  void answerSdkLogout();
  // Whether a script entry is one of the above.
  static bool isSdkAnswer(const std::string& answer);
  // Hands over PlatformConfig, BaseSDKRealization and SDKPlusRealization, reports the device
  // facts and the graphics driver's capabilities, as the app's activity does
  // when it starts and creates its surface.
  void start();

  // What the native side asked of Java, oldest first.
  std::vector<JavaCall> calls() const;
  std::vector<JavaCall> callsOf(const std::string& method) const;
  void clearCalls();
  bool isGlobalRefLive(JavaObjectRef object) const;
  size_t liveGlobalRefCount() const;
  // Set by UtilManager.reOpenApp.
  bool restartRequested() const;
  // Set when the native side finished the application.
  bool finishRequested() const;

 private:
  struct JavaObject {
    std::string className;
    // A PlatformConfig object answers with the values it was created with.
    std::map<int32_t, std::string> platformConfig;
  };

  std::optional<JavaValue> utilManager(const std::string& method, const std::string& signature,
                                       const std::vector<JavaValue>& args);
  std::optional<JavaValue> objectMethod(const JavaObject& object, const std::string& method,
                                        const std::string& signature, const std::vector<JavaValue>& args);
  // BaseSDKRealization's login and logout, answered from the script.
  void answerSdkLogin(int32_t platform);
  std::string sdkLoginResult(const std::string& answer, int32_t platform);
  void record(const std::string& className, const std::string& method, const std::string& signature,
              const std::vector<JavaValue>& args);

  DesktopJavaConfig config_;
  mutable std::mutex mutex_;
  std::vector<JavaCall> calls_;
  // Live global references and the object each points to.
  std::map<JavaObjectRef, JavaObject> objects_;
  JavaObjectRef nextRef_ = 1;
  std::vector<std::string> sdkScript_;
  int sdkLogins_ = 0;
  bool holdLogout_ = false;
  bool restartRequested_ = false;
  bool finishRequested_ = false;
};

}  // namespace desktop
