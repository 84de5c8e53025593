/*
 * Joins the login modes to the channel's Java objects and turns what comes back into plain values.
 * Calls go out through one helper that builds the JNI signature; results return as JSON texts that
 * the two readers check before filling a struct. Ids pass through the device key store on their
 * way to and from the settings. The main-login reply is sorted here into one that ends in the
 * logout state and one the mode may go on with.
 */
#include "login/ChannelSdk.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Common/component/MessageTip.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "login/LoginManager.h"
#include "network/Model.h"
#include "network/DeviceKeyStore.h"
#include "network/JNICallManager.h"

namespace channelsdk {

namespace {

constexpr const char* kTag = "Login";

}  // namespace

// The descriptor holds the parameter types only: "I" becomes "(I)V" and "" becomes "()V". The
// arguments must match it in number, order and type.
void call(const char* object, const char* method, const char* descriptor, const std::vector<JavaValue>& args) {
  const JavaObjectRef target = JNICallManager::getJObject(object);
  JavaBridge* bridge = JavaBridge::current();
  if (target == 0 || !bridge) return;
  bridge->callMethod(target, method, std::string("(") + descriptor + ")V", args);
}

void login() { call(kBaseSdkObject, "login", ""); }

void login(int platform) { call(kBaseSdkObject, "login", "I", {JavaValue(static_cast<int32_t>(platform))}); }

void logout() { call(kBaseSdkObject, "logout", ""); }

std::string keptId(const char* key) {
  const std::string kept = engine::SettingsStore::getInstance().getStringForKey(key);
  if (kept.empty()) return kept;
  DeviceKeyStore& keys = DeviceKeyStore::current();
  std::string id;
  // Both forms can stand under one key, so the value is tested before it is opened; a plain one
  // must not go to open.
  if (keys.isSealed(kept)) {
    // One that does not open (another device's key, altered) counts as none.
    if (!keys.open(kept, &id)) id.clear();
    return id;
  }
  // An earlier build's plain value: used, and kept sealed from now on.
  keepId(key, kept);
  // The plain id is returned even when the device could not seal it. In that case keepId has
  // already overwritten the setting with "", so the next run finds none.
  return kept;
}

void keepId(const char* key, const std::string& id) {
  std::string sealed;
  if (!id.empty()) {
    sealed = DeviceKeyStore::current().seal(id);
    if (sealed.empty()) IV_LOGW(kTag, "the device cannot protect the channel id under %s; it is not kept", key);
  }
  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  // Written in every case, also when `sealed` is empty: forgetting an id and failing to seal one
  // both replace the old value, so no earlier id stays behind.
  store.setStringForKey(key, sealed);
  store.flush();
}

bool readSimpleResult(const std::string& text, SimpleResult* out) {
  rapidjson::Document result;
  if (!engine::JsonReader::parse(text, result) || !result.IsObject()) return false;
  // Filled aside and moved to `out` only at the end, so a rejected text leaves the caller's struct
  // alone.
  SimpleResult read;
  read.uid = JsonSafeGetUtil<std::string>::get(result, "uid");
  const auto param = result.FindMember("sdkParam");
  // A member that is present with the value null still counts: `hasParam` is true and `param` is
  // the text "null". Only an absent member leaves `hasParam` false.
  if (param != result.MemberEnd()) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    param->value.Accept(writer);
    read.hasParam = true;
    read.param.assign(buffer.GetString(), buffer.GetSize());
  }
  *out = std::move(read);
  return true;
}

bool readPlatformResult(const std::string& text, PlatformResult* out) {
  rapidjson::Document result;
  if (!engine::JsonReader::parse(text, result) || !result.IsObject()) return false;
  using Text = JsonSafeGetUtil<std::string>;
  PlatformResult read;
  const auto platform = result.FindMember("platform");
  // Only a whole number that fits an int is taken: 3 reads as 3, while "3" and 3.5 leave the
  // platform at 0.
  if (platform != result.MemberEnd() && platform->value.IsInt()) read.platform = platform->value.GetInt();
  read.code = Text::get(result, "code");
  read.accessToken = Text::get(result, "accessToken");
  read.openId = Text::get(result, "openid");
  *out = std::move(read);
  return true;
}

bool replyGoesOn(LoginManager& machine, const std::string& reply, rapidjson::Document* document) {
  // The error test works on the raw text and comes first, so an error reply is never parsed here
  // and `document` stays as the caller passed it.
  if (Model::isErrorHttpReturn(reply) != 0) {
    machine.setLoginState(LoginManager::LOGOUT);
    return false;
  }
  // An unreadable reply becomes an empty object, and the function still returns true; the caller
  // then finds no members. A reply that parsed as an array stays one, so callers check for an
  // object before looking members up.
  if (!engine::JsonReader::parse(reply, *document)) document->SetObject();
  const rapidjson::Value* data = document->IsObject() ? jsonObjectMember(*document, "data") : nullptr;
  if (data && JsonSafeGetUtil<int>::get(*data, "Reload") == 1) {
    // The platform name is read and shown before the state changes to logout.
    showTokenInvalid(machine.getLoginPlatformName());
    machine.setLoginState(LoginManager::LOGOUT);
    return false;
  }
  return true;
}

void showTokenInvalid(const std::string& platformName) {
  std::vector<std::string> args;
  // An empty name gives an empty argument list rather than one empty argument.
  if (!platformName.empty()) args.push_back(platformName);
  const std::string text = LanguageManager::instance(true)->getLanguage("login_platform_token_uneffect", args);
  MessageTip::addShowErrorTip(text.c_str(), 1, 2.0f);
}

}  // namespace channelsdk
