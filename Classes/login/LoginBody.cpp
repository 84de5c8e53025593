/*
 * Streams a JSON object straight into a buffer, with no document in between. The constructor opens
 * the object, each call appends one member at once, and finish closes it, so the order of calls is
 * the order in the text. Nothing written can be changed, and a key given twice appears twice.
 */
#include "login/LoginBody.h"

#include "engine/platform/Device.h"
#include "info/ClientInfo.h"
#include "info/PlayerInfo.h"
#include "login/LoginManager.h"

// The writer keeps a reference to the buffer, so `buffer_` must stay declared before `writer_`:
// members are built in that order.
LoginBody::LoginBody() : writer_(buffer_) { writer_.StartObject(); }

LoginBody& LoginBody::text(const char* key, const std::string& value) {
  writer_.Key(key);
  writer_.String(value);
  return *this;
}

LoginBody& LoginBody::number(const char* key, int64_t value) {
  writer_.Key(key);
  writer_.Int64(value);
  return *this;
}

LoginBody& LoginBody::aliases() {
  const ClientInfo* client = ClientInfo::instance(false);
  text("Alias", client->getUDID());
  return textObject("UserAlias", {{"PowerENCID", client->getIMEI()}});
}

LoginBody& LoginBody::version() {
  number("LoginModel", LoginManager::getLoginModel());
  text("LoginVersion", PlayerInfo::g_loginVersion);
  return number("ClientKey", 1);
}

// text and number write into whichever object is open, so between StartObject and EndObject their
// members land inside "Device". A screen of 1079.9 by 1920 is sent as "1079*1920".
LoginBody& LoginBody::device() {
  const ClientInfo* client = ClientInfo::instance(false);
  writer_.Key("Device");
  writer_.StartObject();
  text("DeviceType", client->getDeviceModel());
  text("SystemVer", client->getOSVersion());
  text("DeviceDPI", std::to_string(engine::Device::getDPI()));
  // Cut toward zero, never rounded.
  text("DeviceWH", std::to_string(static_cast<int>(client->getScreenWidth())) + "*" +
                       std::to_string(static_cast<int>(client->getScreenHeight())));
  number("Net", client->getNetworkStatus());
  writer_.EndObject();
  return *this;
}

// An empty list still writes the member, as {}.
LoginBody& LoginBody::textObject(const char* key, std::initializer_list<std::pair<const char*, std::string>> members) {
  writer_.Key(key);
  writer_.StartObject();
  for (const auto& member : members) text(member.first, member.second);
  writer_.EndObject();
  return *this;
}

LoginBody& LoginBody::json(const char* key, const std::string& compactJson) {
  writer_.Key(key);
  // RawValue copies the text without checking or escaping it, so malformed JSON here spoils the
  // whole body.
  writer_.RawValue(compactJson.c_str(), compactJson.size(), rapidjson::kObjectType);
  return *this;
}

std::string LoginBody::finish() {
  // Closes the outermost object, so call it once, after the last member.
  writer_.EndObject();
  return std::string(buffer_.GetString(), buffer_.GetSize());
}
