#pragma once
// Writes a main-server login body member by member, in the order the caller
// gives, as compact JSON. The members every mode sends the same way (the
// device's aliases, its facts) have their own calls.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>

class LoginBody {
 public:
  LoginBody();

  LoginBody& text(const char* key, const std::string& value);
  LoginBody& number(const char* key, int64_t value);
  // "Alias" (the UDID) and "UserAlias" {"PowerENCID": the IMEI}.
  LoginBody& aliases();
  // "LoginModel", "LoginVersion" and "ClientKey" 1.
  LoginBody& version();
  // "Device": model, system version, DPI, screen size cut to whole numbers, network.
  LoginBody& device();
  // An object member of text members, in the order given.
  LoginBody& textObject(const char* key, std::initializer_list<std::pair<const char*, std::string>> members);
  // A member whose value is JSON text written already (compact), taken as it is.
  LoginBody& json(const char* key, const std::string& compactJson);
  // Closes the object and gives its text.
  std::string finish();

 private:
  rapidjson::StringBuffer buffer_;
  rapidjson::Writer<rapidjson::StringBuffer> writer_;
};
