#pragma once
// What the channel login modes share: the calls into the channel SDK objects
// the Java layer handed over, and the ids they keep between runs.
//
// A call looks the object up by its name, then calls the method by name and
// JNI signature as a method without result; a missing object, Java
// environment or method skips the call without a message, as the login then
// simply waits for the Java layer.
//
// A kept id is a login credential of the channel: it is stored sealed by the
// device key store, like the account's password, never in the clear. A plain
// value left by an earlier build is read and at once written back sealed.
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "network/JavaBridge.h"

class LoginManager;

namespace channelsdk {

constexpr const char* kBaseSdkObject = "BaseSDKRealization";
constexpr const char* kSdkPlusObject = "SDKPlusRealization";

// Calls `method` with signature "(" + descriptor + ")V" on the named object.
void call(const char* object, const char* method, const char* descriptor, const std::vector<JavaValue>& args = {});
// "login" ()V, "login" (I)V, "logout" ()V on "BaseSDKRealization".
void login();
void login(int platform);
void logout();

// The kept id under the settings key, "" when none or when it does not open.
std::string keptId(const char* key);
// Keeps the id sealed and flushes; "" forgets it. A device that cannot seal
// keeps nothing, so the next sign-in goes through the SDK.
void keepId(const char* key, const std::string& id);

// The SDK's login results as the Java layer hands them over, JSON object
// texts. A text that is not a JSON object gives false and leaves `out` as it
// was; a member missing or of another type reads as 0 or "".
// {"uid", "sdkParam"}: `param` is "sdkParam" written out as compact JSON
// (any JSON type), `hasParam` false without it.
struct SimpleResult {
  std::string uid;
  bool hasParam = false;
  std::string param;
};
bool readSimpleResult(const std::string& text, SimpleResult* out);
// {"platform", "code", "accessToken", "openid"}.
struct PlatformResult {
  int platform = 0;
  std::string code;
  std::string accessToken;
  std::string openId;
};
bool readPlatformResult(const std::string& text, PlatformResult* out);

// The first steps of a channel mode's main-login reply: an error reply sets
// state 12; a "data"."Reload" of 1 (the channel sign-in is no longer valid)
// shows the toast below and sets state 12. False in both cases; otherwise
// true with the parsed reply in `document` (an object when it parsed).
bool replyGoesOn(LoginManager& machine, const std::string& reply, rapidjson::Document* document);

// The login error toast of a channel sign-in no longer valid:
// "login_platform_token_uneffect" with the platform's name (none when empty), 2 s.
void showTokenInvalid(const std::string& platformName);

}  // namespace channelsdk
