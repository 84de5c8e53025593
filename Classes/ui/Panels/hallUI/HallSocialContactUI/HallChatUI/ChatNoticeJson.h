#pragma once
// The readers shared by the chat views that turn a notice's JSON into text
// (the chat rows and the hall mini chat): members read leniently (a missing
// or mistyped number reads 0, a text empty) and the placeholders of the
// alliance notices by "Type", other players' names made literal.
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/document.h>

namespace chatnotice {

bool parseObject(const std::string& text, rapidjson::Document& document);
const rapidjson::Value* member(const rapidjson::Value& object, const char* key);
std::string stringOf(const rapidjson::Value& object, const char* key);
int32_t intOf(const rapidjson::Value& object, const char* key);
// A decimal 64-bit id sent as text; 0 for anything else.
int64_t idFromText(const std::string& text);
// The "data" object of a message-server reply parsed into `document`; null
// when the reply is no JSON object or has no such object.
const rapidjson::Value* replyData(const std::string& reply, rapidjson::Document& document);

// Item names, "*" and counts of an "Item" array, joined by "、".
std::string itemList(const rapidjson::Value& items);

// The placeholders of an alliance notice of "Type" 1 to 4 ({S0}... as the
// language texts "<prefix><Type>" take them); false for any other type.
bool clubNoticeArgs(const rapidjson::Value& notice, int32_t& type, std::vector<std::string>& args);

}  // namespace chatnotice
