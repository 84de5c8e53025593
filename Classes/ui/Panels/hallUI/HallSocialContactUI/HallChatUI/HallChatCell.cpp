#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatCell.h"

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"

bool HallChatCell::isExchangeMsg(const std::string& message) {
  rapidjson::Document document;
  if (!engine::JsonReader::parse(message, document) || !document.IsObject()) return false;
  const auto type = document.FindMember("Type");
  if (type == document.MemberEnd() || !type->value.IsInt()) return false;
  return type->value.GetInt() == kNewExchangeType || type->value.GetInt() == kClosedExchangeType;
}
