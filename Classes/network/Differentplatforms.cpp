/*
 * Carries native requests to the Java layer and shows the results that come back. Static calls go
 * through callUtilManager, while configuration and payments look up a Java object that Java has
 * stored by name in JNICallManager. Each of these paths first makes sure JNICallManager exists,
 * then fetches the current bridge and copes with its absence. Purchases and shares finish
 * separately: Java's answer enters through a handler and ends in rechangeCallBack or
 * toShowWeiXinShareResult.
 */
#include "network/Differentplatforms.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "Common/component/MessageTip.h"
#include "foundation/LanguageManager.h"
#include "network/DeviceImpl.h"
#include "network/JNICallManager.h"
#include "network/JavaBridge.h"
#include "network/PurchaseNotices.h"
#include "network/_RechargeData.h"

namespace {

const char* const kTag = "Differentplatforms";
const char* const kUtilManager = "UtilManager";
const char* const kPlatformConfig = "PlatformConfig";
constexpr float kToastSeconds = 2.0f;

// These numbers go unchanged to Java's getConfigInfo, so they are a contract with the Java side
// and must not be renumbered. The jump from 5 to 7 is why the values are written out.
enum PlatformConfigKey {
  kPlatformIdKey = 1,
  kUserFormKey = 2,
  kChannelKey = 3,
  kLoginModeKey = 4,
  kMainServerUrlKey = 5,
  kSdkLaunchModeKey = 7,
};

// Handlers must be registered before Java can answer through them.
void ensureCallManager() { Singleton<JNICallManager>::instance(true); }

// A static method of UtilManager; empty (and logged) when it cannot be called.
std::optional<JavaValue> callUtilManager(const char* method, const char* signature,
                                         const std::vector<JavaValue>& args = {}) {
  // Comes before the call because Java may answer through a handler, and doFun drops names that
  // are not registered yet.
  ensureCallManager();
  JavaBridge* const bridge = JavaBridge::current();
  std::optional<JavaValue> result;
  if (bridge != nullptr) result = bridge->callStatic(kUtilManager, method, signature, args);
  // Reached both when there is no bridge and when the bridge returns no result, so the message
  // alone does not tell the two apart.
  if (!result) IV_LOGE(kTag, "Java method not found: %s.%s%s", kUtilManager, method, signature);
  return result;
}

template <typename T>
T valueOr(const std::optional<JavaValue>& value, T fallback) {
  // The held type must be exactly T, as nothing is converted: a text returned where int32_t is
  // expected gives the fallback, so getNetworkStatus would answer 0.
  if (value && std::holds_alternative<T>(*value)) return std::get<T>(*value);
  return fallback;
}

}  // namespace

Differentplatforms::Differentplatforms() : device_(newDeviceImpl()) {}

// Defined here, where DeviceImpl is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
Differentplatforms::~Differentplatforms() = default;

void Differentplatforms::reOpenApp() { callUtilManager("reOpenApp", "()V"); }

int Differentplatforms::getNetworkStatus() { return valueOr<int32_t>(callUtilManager("getNetWorkType", "()I"), 0); }

void Differentplatforms::requestPermission(ClientInfo::Permission permission) {
  // The cast makes the argument the int32_t that "I" in the signature stands for; the signature
  // and the argument list must change together.
  callUtilManager("requesPermission", "(I)V", {static_cast<int32_t>(permission)});
}

bool Differentplatforms::getPermissionState(ClientInfo::Permission permission) {
  return valueOr<bool>(callUtilManager("getPermissionState", "(I)Z", {static_cast<int32_t>(permission)}), false);
}

void Differentplatforms::vibrator() {
  // Pattern: no wait, then one second of vibration; -1: play it once.
  callUtilManager("vibrator", "([JI)V", {std::vector<int64_t>{0, 1000}, int32_t{-1}});
}

std::string Differentplatforms::getConfigInfo(int key) {
  ensureCallManager();
  // Looked up on every call rather than kept, because saveJOject may replace the object and delete
  // the old reference.
  const JavaObjectRef config = JNICallManager::getJObject(kPlatformConfig);
  JavaBridge* const bridge = JavaBridge::current();
  if (config == 0 || bridge == nullptr) return std::string();
  return valueOr<std::string>(
      bridge->callMethod(config, "getConfigInfo", "(I)Ljava/lang/String;", {static_cast<int32_t>(key)}),
      std::string());
}

std::string Differentplatforms::getPlatformId() { return getConfigInfo(kPlatformIdKey); }

std::string Differentplatforms::getUserForm() { return getConfigInfo(kUserFormKey); }

std::string Differentplatforms::getChannel() { return getConfigInfo(kChannelKey); }

int Differentplatforms::getLoginMode() { return javaDecimal(getConfigInfo(kLoginModeKey)); }

std::string Differentplatforms::getMainServerUrl() { return getConfigInfo(kMainServerUrlKey); }

std::string Differentplatforms::getSdkLaunchMode() { return getConfigInfo(kSdkLaunchModeKey); }

int Differentplatforms::getInterfaceOrientation() { return device_->getInterfaceOrientation(); }

void Differentplatforms::onInterfaceOrientationRotate(DeviceInterfaceOrientation) {
  // The event carries no orientation, and on Android getInterfaceOrientation still answers its
  // constant afterwards.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kInterfaceRotateEvent);
}

void Differentplatforms::getRTT(const std::string&) {}

void Differentplatforms::getBatteryReceiver() {}

void Differentplatforms::toWeiXinShare(const std::string&) {}

void Differentplatforms::toRequestRecharge(const _RechargeData& data) {
  const std::string text = data.toString();
  ensureCallManager();
  const JavaObjectRef payment = JNICallManager::getJObject(kPaymentObject);
  JavaBridge* const bridge = JavaBridge::current();
  // The text holds the order number and the channel's hook: never in the log.
  if (payment == 0 || bridge == nullptr) {
    IV_LOGW(kTag, "no payment object from the Java layer: the purchase of \"%s\" is not handed over",
            data.productId.c_str());
    return;
  }
  // An empty result means the call itself failed. A call that goes through says nothing about the
  // payment, whose outcome arrives later in rechangeCallBack.
  if (!bridge->callMethod(payment, "payMoney", "(Ljava/lang/String;)V", {text})) {
    IV_LOGE(kTag, "Java method not found: %s.payMoney(Ljava/lang/String;)V", kPaymentObject);
  }
}

void Differentplatforms::rechangeCallBack(RechangeCode code) {
  PurchaseNotices::current().endPay();
  const std::string text = LanguageManager::instance(true)->getLanguage("Rechange_code" + std::to_string(code));
  // Code 1 shows "Rechange_code1" as a normal tip; 0 shows "Rechange_code0" and -1
  // "Rechange_code-1", both as errors.
  if (code >= 1) {
    MessageTip::addShowNormalTip(text.c_str(), 1, kToastSeconds);
  } else {
    MessageTip::addShowErrorTip(text.c_str(), 1, kToastSeconds);
  }
}

void Differentplatforms::toShowWeiXinShareResult(int result) {
  const std::string text = LanguageManager::instance(true)->getLanguage("WeiXinShareResult_" + std::to_string(result));
  engine::EventDispatcher& events = *engine::Director::getInstance()->getEventDispatcher();
  // Zero is the success here, the reverse of rechangeCallBack, where 0 is a failure; the two tests
  // cannot be shared.
  if (result == 0) {
    MessageTip::addShowNormalTip(text.c_str(), 1, kToastSeconds);
    events.dispatchCustomEvent(kShareSuccessEvent);
  } else {
    MessageTip::addShowErrorTip(text.c_str(), 1, kToastSeconds);
    events.dispatchCustomEvent(kShareFailEvent);
  }
}
