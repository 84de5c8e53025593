/*
 * Answers the native side's Java calls from a configuration and sends messages back the other way.
 * A call is recorded first, then matched by class, method, signature and argument types; a match
 * yields a value and anything else yields nullopt. Messages to the native side are posted to the
 * main-thread queue, so they do not run inside the call that caused them. One non-recursive mutex
 * guards the records, the references, the script and the flags, so a method that takes it must not
 * be called with it held.
 */
#include "platform/desktop/DesktopJavaLayer.h"

#include <cstdlib>
#include <utility>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "network/JNICallManager.h"

namespace desktop {

// These serve both as the class that objectMethod() matches on and, in start(), as the name under
// which the object is handed over.
const char* const DesktopJavaLayer::kPlatformConfigClass = "PlatformConfig";
const char* const DesktopJavaLayer::kBaseSDKRealizationClass = "BaseSDKRealization";
const char* const DesktopJavaLayer::kSDKPlusRealizationClass = "SDKPlusRealization";

namespace {

const char* const kTag = "DesktopJavaLayer";
const char* const kUtilManager = "UtilManager";

// Checks the index before the type, so a missing argument counts as a mismatch and the std::get
// that follows a successful check cannot throw.
template <typename T>
bool holds(const std::vector<JavaValue>& args, size_t index) {
  return index < args.size() && std::holds_alternative<T>(args[index]);
}

void postToMainThread(engine::MainThreadQueue::Task task) {
  engine::Director::getInstance()->getMainThreadQueue()->post(std::move(task));
}

}  // namespace

DesktopJavaLayer::DesktopJavaLayer(DesktopJavaConfig config) : config_(std::move(config)) {}

DesktopJavaLayer::~DesktopJavaLayer() {
  // Another bridge installed in the meantime stays in place.
  if (JavaBridge::current() == this) JavaBridge::install(nullptr);
}

std::optional<JavaValue> DesktopJavaLayer::callStatic(const std::string& className, const std::string& method,
                                                      const std::string& signature,
                                                      const std::vector<JavaValue>& args) {
  // Recorded before it is matched, so calls that get no answer also show up in calls().
  record(className, method, signature, args);
  if (className != kUtilManager) return std::nullopt;
  return utilManager(method, signature, args);
}

std::optional<JavaValue> DesktopJavaLayer::callMethod(JavaObjectRef object, const std::string& method,
                                                      const std::string& signature,
                                                      const std::vector<JavaValue>& args) {
  // The object is copied out so that the lock can end before record(), which takes the same mutex.
  // The copy also lets the call complete if another thread deletes the reference meanwhile.
  JavaObject target;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = objects_.find(object);
    if (found == objects_.end()) {
      // A call on a dead reference is logged but not recorded, since the class it was meant for is
      // no longer known.
      IV_LOGE(kTag, "call of %s%s on a dead reference %llu", method.c_str(), signature.c_str(),
              static_cast<unsigned long long>(object));
      return std::nullopt;
    }
    target = found->second;
  }
  record(target.className, method, signature, args);
  return objectMethod(target, method, signature, args);
}

void DesktopJavaLayer::deleteGlobalRef(JavaObjectRef object) {
  std::lock_guard<std::mutex> lock(mutex_);
  // JNI would crash on a reference deleted twice; the stand-in says so instead.
  if (objects_.erase(object) == 0) {
    IV_LOGE(kTag, "global reference %llu deleted twice or never created", static_cast<unsigned long long>(object));
  }
}

void DesktopJavaLayer::finishApplication() {
  std::lock_guard<std::mutex> lock(mutex_);
  finishRequested_ = true;
}

// An empty JavaValue means a void method was handled, while nullopt means there is no such method.
// The signature has to match exactly, as in a JNI lookup.
std::optional<JavaValue> DesktopJavaLayer::utilManager(const std::string& method, const std::string& signature,
                                                       const std::vector<JavaValue>& args) {
  if (method == "reOpenApp" && signature == "()V") {
    std::lock_guard<std::mutex> lock(mutex_);
    restartRequested_ = true;
    return JavaValue();
  }
  // The network type and the permissions are read without the mutex because only platformConfig is
  // written after construction; that one is read under the lock.
  if (method == "getNetWorkType" && signature == "()I") return JavaValue(config_.networkType);
  if (method == "getPermissionState" && signature == "(I)Z" && holds<int32_t>(args, 0)) {
    const auto found = config_.permissions.find(std::get<int32_t>(args[0]));
    return JavaValue(found != config_.permissions.end() && found->second);
  }
  if (method == "requesPermission" && signature == "(I)V" && holds<int32_t>(args, 0)) {
    // The system's dialog answers at once with the configured state.
    const int32_t permission = std::get<int32_t>(args[0]);
    const auto found = config_.permissions.find(permission);
    const bool granted = found != config_.permissions.end() && found->second;
    // The answer is the permission number and a 0 or 1: permission 3, when granted, gives "3,1".
    // An unlisted permission is answered with 0.
    sendToNative("permisson_repost_state", std::to_string(permission) + "," + (granted ? "1" : "0"));
    return JavaValue();
  }
  if (method == "vibrator" && signature == "([JI)V" && holds<std::vector<int64_t>>(args, 0) &&
      holds<int32_t>(args, 1)) {
    return JavaValue();
  }
  return std::nullopt;
}

std::optional<JavaValue> DesktopJavaLayer::objectMethod(const JavaObject& object, const std::string& method,
                                                        const std::string& signature,
                                                        const std::vector<JavaValue>& args) {
  if (object.className == kPlatformConfigClass && method == "getConfigInfo" &&
      signature == "(I)Ljava/lang/String;" && holds<int32_t>(args, 0)) {
    const auto found = object.platformConfig.find(std::get<int32_t>(args[0]));
    // An unknown key still counts as answered, with an empty string, so the caller sees a missing
    // setting and not a missing method.
    return JavaValue(found != object.platformConfig.end() ? found->second : std::string());
  }
  if (object.className == kBaseSDKRealizationClass && method == "payMoney" && signature == "(Ljava/lang/String;)V" &&
      holds<std::string>(args, 0)) {
    return JavaValue();
  }
  if (object.className == kBaseSDKRealizationClass && method == "login" &&
      ((signature == "()V" && args.empty()) || (signature == "(I)V" && holds<int32_t>(args, 0)))) {
    // The form without an argument logs in as platform 0, which then appears as the platform
    // number in the result.
    answerSdkLogin(args.empty() ? 0 : std::get<int32_t>(args[0]));
    return JavaValue();
  }
  if (object.className == kBaseSDKRealizationClass && method == "logout" && signature == "()V") {
    // A held logout is still a handled call; its state message goes out only when
    // answerSdkLogout() is called.
    bool hold = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      hold = holdLogout_;
    }
    if (!hold) answerSdkLogout();
    return JavaValue();
  }
  // The reports and the shares are only recorded.
  if (((object.className == kBaseSDKRealizationClass && method == "jniReportData") ||
       (object.className == kSDKPlusRealizationClass && (method == "reportData" || method == "sendShare"))) &&
      signature == "(Ljava/lang/String;)V" && holds<std::string>(args, 0)) {
    return JavaValue();
  }
  return std::nullopt;
}

void DesktopJavaLayer::scriptSdkLogins(std::vector<std::string> answers) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Replaces whatever is left of the earlier script. The login counter runs on, so codes and
  // tokens do not start again from 1.
  sdkScript_ = std::move(answers);
}

void DesktopJavaLayer::holdSdkLogout(bool hold) {
  std::lock_guard<std::mutex> lock(mutex_);
  holdLogout_ = hold;
}

void DesktopJavaLayer::answerSdkLogout() { sendToNative(kSdkStateMessage, "13"); }

bool DesktopJavaLayer::isSdkAnswer(const std::string& answer) {
  // "raw:" with nothing after it is accepted too, and makes the login result an empty string.
  return answer == "ok" || answer == "cancel" || answer == "duplicate" || answer == "noplatform" ||
         answer == "invalid" || answer.compare(0, 4, "raw:") == 0;
}

// Takes one script entry per login, then sends the result ahead of the state message. The lock
// covers only the script, because sdkLoginResult() takes the mutex again.
void DesktopJavaLayer::answerSdkLogin(int32_t platform) {
  std::string answer = "ok";
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!sdkScript_.empty()) {
      answer = sdkScript_.front();
      sdkScript_.erase(sdkScript_.begin());
    }
  }
  // The entry has already been used up here, so the next login moves on to the following one. The
  // login counter is left untouched.
  if (answer == "cancel") return;
  // Built once, so "duplicate" repeats the very same code or token; building it again would raise
  // the counter and give a different one.
  const std::string result = sdkLoginResult(answer, platform);
  sendToNative(kSdkResultMessage, result);
  if (answer == "duplicate") sendToNative(kSdkResultMessage, result);
  sendToNative(kSdkStateMessage, "4");
}

std::string DesktopJavaLayer::sdkLoginResult(const std::string& answer, int32_t platform) {
  // This and "invalid" return before the counter is raised, so they use up no login number.
  if (answer.compare(0, 4, "raw:") == 0) return answer.substr(4);
  if (answer == "invalid") return "{\"platform\":";
  int login = 0;
  int mode = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    login = ++sdkLogins_;
    // The mode comes from the configuration as it stands now, not from a PlatformConfig object
    // handed over earlier, so setPlatformConfig() affects the next login. A missing or non-numeric
    // value gives 0 and ends in the default case.
    const auto found = config_.platformConfig.find(4);
    if (found != config_.platformConfig.end()) mode = std::atoi(found->second.c_str());
  }
  const std::string n = std::to_string(login);
  const std::string p = std::to_string(platform);
  // The member that names the platform, left out by "noplatform".
  const std::string named = answer == "noplatform" ? std::string() : "\"platform\":" + p + ",";
  // In mode 7, a first login with platform 2 gives {"platform":2,"code":"wx-code-1"}. Modes 20 and
  // 100 carry no platform member, so "noplatform" changes nothing there.
  switch (mode) {
    case 20:
      return "kp-code-" + n;
    case 100:
      return "{\"uid\":\"sp-uid-1\",\"sdkParam\":{\"token\":\"sp-tok-" + n + "\",\"ts\":" + n + "}}";
    case 7:
      if (platform == 2) return "{" + named + "\"code\":\"wx-code-" + n + "\"}";
      return "{" + named + "\"accessToken\":\"qq-at-" + n + "\",\"openid\":\"qq-oid-" + p + "\"}";
    default:
      return "{" + named + "\"accessToken\":\"ys-at-" + n + "\",\"openid\":\"ys-oid-" + p + "\"}";
  }
}

// References count up from 1 and are not used again, so a deleted one stays recognisable as dead
// and 0 is never handed out. The object is stored before the message is posted, so the native side
// can call it as soon as it learns the reference.
JavaObjectRef DesktopJavaLayer::saveObjectToNative(const std::string& name, const std::string& className) {
  JavaObjectRef ref = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ref = nextRef_++;
    JavaObject created{className, {}};
    // A copy taken at creation: a later setPlatformConfig() leaves this object's answers as they
    // are.
    if (className == kPlatformConfigClass) created.platformConfig = config_.platformConfig;
    objects_.emplace(ref, std::move(created));
  }
  postToMainThread([name, ref] { JNICallManagerJ_saveJObjectToNative(name, ref); });
  return ref;
}

void DesktopJavaLayer::setPlatformConfig(std::map<int32_t, std::string> values) {
  std::lock_guard<std::mutex> lock(mutex_);
  config_.platformConfig = std::move(values);
}

void DesktopJavaLayer::sendToNative(const std::string& name, const std::string& argument) {
  // The task owns copies of both strings and does not refer to the layer, so it can still run
  // after the caller's strings or the layer itself are gone.
  postToMainThread([name, argument] { JNICallManagerJ_sendToNative(name, argument); });
}

void DesktopJavaLayer::answerPurchase(int32_t code) {
  sendToNative(JNICallManager::kPurchaseResultHandler, std::to_string(code));
}

void DesktopJavaLayer::answerShare(int32_t result) {
  sendToNative(JNICallManager::kShareResultHandler, std::to_string(result));
}

// Posts the three objects first and the device facts after them. Numbers travel as decimal text,
// so a battery level of 80 is sent as "80".
void DesktopJavaLayer::start() {
  saveObjectToNative(kPlatformConfigClass, kPlatformConfigClass);
  saveObjectToNative(kBaseSDKRealizationClass, kBaseSDKRealizationClass);
  saveObjectToNative(kSDKPlusRealizationClass, kSDKPlusRealizationClass);
  sendToNative("iClientInfo::setIMEI", config_.imei);
  sendToNative("iClientInfo::setUUID", config_.uuid);
  sendToNative("iClientInfo::setDeviceModel", config_.deviceModel);
  sendToNative("iClientInfo::setOSVersion", config_.osVersion);
  sendToNative("iClientInfo::setOSVersionInt", std::to_string(config_.osVersionInt));
  sendToNative("iClientInfo::setBatteryReceiver", std::to_string(config_.batteryLevel));
  sendToNative("iClientInfo::setNetworkStatus", std::to_string(config_.networkType));
  // The renderer reads the driver's limits once the surface exists.
  const GraphicsCapabilities graphics = config_.graphics;
  postToMainThread([graphics] { GraphicsCapabilities::install(graphics); });
}

std::vector<JavaCall> DesktopJavaLayer::calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

std::vector<JavaCall> DesktopJavaLayer::callsOf(const std::string& method) const {
  std::vector<JavaCall> matching;
  // calls() takes the lock itself and returns a copy, so entries can be moved out of it without
  // disturbing the record.
  for (JavaCall& call : calls()) {
    if (call.method == method) matching.push_back(std::move(call));
  }
  return matching;
}

void DesktopJavaLayer::clearCalls() {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.clear();
}

bool DesktopJavaLayer::isGlobalRefLive(JavaObjectRef object) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return objects_.count(object) != 0;
}

size_t DesktopJavaLayer::liveGlobalRefCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return objects_.size();
}

bool DesktopJavaLayer::restartRequested() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return restartRequested_;
}

bool DesktopJavaLayer::finishRequested() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return finishRequested_;
}

// Takes the mutex, so callers must have released it first.
void DesktopJavaLayer::record(const std::string& className, const std::string& method, const std::string& signature,
                              const std::vector<JavaValue>& args) {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back(JavaCall{className, method, signature, args});
}

}  // namespace desktop
