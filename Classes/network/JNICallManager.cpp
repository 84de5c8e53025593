/*
 * Receives Java's calls and routes them by name into the client. The constructor fills the handler
 * table, and JNICallManagerJ_sendToNative reaches it through doFun, which passes one text that the
 * handler parses itself. Objects handed over by Java take the other entry point into a static map,
 * from which Differentplatforms later fetches them. Handlers belong to the instance, whereas the
 * object map is shared by the process.
 */
#include "network/JNICallManager.h"

#include <cstdint>

#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "info/ClientInfo.h"
#include "network/Differentplatforms.h"
#include "network/SessionNotices.h"

std::unordered_map<std::string, JavaObjectRef> JNICallManager::m_jobjectMap;

namespace {

const char* const kTag = "JNICallManager";

ClientInfo& clientInfo() { return *Singleton<ClientInfo>::instance(false); }

// "permission,state" from the Java layer, announced as two int32 in that order.
void reportPermissionState(const std::string& argument) {
  // Splits at the first comma: "3,1" is announced as permission 3 with state 1.
  const size_t comma = argument.find(',');
  if (comma == std::string::npos) {
    IV_LOGW(kTag, "permisson_repost_state without a state: \"%s\"", argument.c_str());
    return;
  }
  // The array is local to this function, so a listener must read the two numbers during the
  // dispatch and not keep the pointer.
  int32_t permissionAndState[2] = {javaDecimal(argument.substr(0, comma)), javaDecimal(argument.substr(comma + 1))};
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(JNICallManager::kPermissionStateEvent,
                                                                             permissionAndState);
}

}  // namespace

JNICallManager::JNICallManager() {
  // The names are matched character for character with what Java sends; a changed name here makes
  // doFun ignore the message without a log line.
  addCallFun("iClientInfo::setIMEI", [](std::string text) { clientInfo().setIMEI(text); });
  // The Java name says UUID but the value is stored through setUDID, so a search for one spelling
  // misses the other.
  addCallFun("iClientInfo::setUUID", [](std::string text) { clientInfo().setUDID(text); });
  addCallFun("iClientInfo::setDeviceModel", [](std::string text) { clientInfo().setDeviceModel(text); });
  addCallFun("iClientInfo::setOSVersion", [](std::string text) { clientInfo().setOSVersion(text); });
  addCallFun("iClientInfo::setOSVersionInt", [](std::string text) { clientInfo().setOSVersionInt(javaDecimal(text)); });
  addCallFun("iClientInfo::setBatteryReceiver",
             [](std::string text) { clientInfo().setBatteryReceiver(javaDecimal(text)); });
  addCallFun("iClientInfo::setNetworkStatus",
             [](std::string text) { clientInfo().setNetworkStatus(javaDecimal(text), true); });
  addCallFun("iClientInfo::setRTT", [](std::string text) { clientInfo().setRTT(javaDecimal(text)); });
  addCallFun("endGame", [](std::string) {
    // The argument is ignored, and without a bridge the request to finish has no effect.
    if (JavaBridge* bridge = JavaBridge::current()) bridge->finishApplication();
  });
  addCallFun("permisson_repost_state", reportPermissionState);
  addCallFun("iLoginUserInfo::setThreePathData",
             [](std::string text) { SessionNotices::current().setThreePathData(text); });
  addCallFun("iLoginUserInfo::setSdkInitFinish", [](std::string) { SessionNotices::current().setSdkInitFinish(true); });
  // The Android back key: the popup stack closes its top view.
  addCallFun(PopUpViewManager::kBackKeyMessage,
             [](std::string) { PopUpViewManager::instance(true)->popBackPanelFromBackClick(); });
  // The channel's payment and share results.
  addCallFun(kPurchaseResultHandler, [](std::string text) {
    // The singleton is looked up when a result arrives, not at registration, so constructing this
    // manager does not construct Differentplatforms. The cast keeps every int32 value, negative
    // ones included, because the enum has a fixed underlying type.
    Singleton<Differentplatforms>::instance(true)->rechangeCallBack(
        static_cast<Differentplatforms::RechangeCode>(javaDecimal(text)));
  });
  addCallFun(kShareResultHandler, [](std::string text) {
    Singleton<Differentplatforms>::instance(true)->toShowWeiXinShareResult(javaDecimal(text));
  });
}

JNICallManager::~JNICallManager() = default;

// Assigning through the index replaces an existing handler, where emplace would keep the old one.
void JNICallManager::addCallFun(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }

void JNICallManager::doFun(const std::string& name, const std::string& argument) {
  const auto found = handlers_.find(name);
  if (found == handlers_.end()) return;
  // A copy: the handler may replace itself (or others) while it runs.
  const Handler handler = found->second;
  // Running the copy matters because replacing the table's entry would otherwise destroy the
  // function object in the middle of its own call.
  handler(argument);
}

void JNICallManager::saveJOject(const std::string& name, JavaObjectRef object) {
  auto found = m_jobjectMap.find(name);
  if (found != m_jobjectMap.end()) {
    // Saving the same reference again must not delete it, as the map would then hold a dead one.
    // With 5 stored, saving 5 changes nothing, while saving 9 deletes 5 and stores 9.
    if (found->second != object) {
      if (JavaBridge* bridge = JavaBridge::current()) bridge->deleteGlobalRef(found->second);
    }
    found->second = object;
    return;
  }
  m_jobjectMap.emplace(name, object);
}

JavaObjectRef JNICallManager::getJObject(const std::string& name) {
  const auto found = m_jobjectMap.find(name);
  // The map keeps ownership of the reference returned; callers only borrow it and must check for 0
  // before using it.
  return found != m_jobjectMap.end() ? found->second : 0;
}

void JNICallManagerJ_saveJObjectToNative(const std::string& name, JavaObjectRef globalRef) {
  // The global reference passes to the map here, which deletes it when another object is saved
  // under the same name.
  Singleton<JNICallManager>::instance(true)->saveJOject(name, globalRef);
}

void JNICallManagerJ_sendToNative(const std::string& name, const std::string& argument) {
  Singleton<JNICallManager>::instance(true)->doFun(name, argument);
}
