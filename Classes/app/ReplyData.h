#pragma once
// The "data" member of a game-server reply, as the shell's reply handlers
// read it: null when the reply is not a JSON object (logged with `what`
// under `tag`) or has no "data".
#include <rapidjson/document.h>

#include <string>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"

inline const rapidjson::Value* replyDataMember(const std::string& reply, rapidjson::Document& document,
                                               const char* tag, const char* what) {
  std::string error;
  if (!engine::JsonReader::parse(reply, document, &error)) {
    IV_LOGW(tag, "%s reply is not JSON: %s", what, error.c_str());
    return nullptr;
  }
  if (!document.IsObject()) return nullptr;
  const auto data = document.FindMember("data");
  return data == document.MemberEnd() ? nullptr : &data->value;
}
