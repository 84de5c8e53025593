/*
 * Turns the main server's reply texts into plain structs, so the purchase flow never handles JSON
 * itself. Both readers insist on a JSON object and then look into its "status" and "data" objects;
 * an early return leaves the struct's defaults for whatever was not read.
 */
#include "recharge/RechargeReplies.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/JsonReader.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/TextBound.h"

namespace {

// Null stands for a missing member as well as one of another kind. The pointer leads into the
// parsed document and is valid only as long as that is.
const rapidjson::Value* objectMember(const rapidjson::Value& object, const char* name) {
  const auto member = object.FindMember(name);
  return member != object.MemberEnd() && member->value.IsObject() ? &member->value : nullptr;
}

}  // namespace

OrderReply readOrderReply(const std::string& text) {
  OrderReply reply;
  rapidjson::Document document;
  if (text.empty() || !engine::JsonReader::parse(text, document) || !document.IsObject()) {
    reply.unreadable = true;
    return reply;
  }
  if (const rapidjson::Value* status = objectMember(document, "status")) {
    // Without a "status" object the order does not count as refused.
    reply.refused = JsonSafeGetUtil<int32_t>::get(*status, "flag") == 2;
  }
  const rapidjson::Value* data = objectMember(document, "data");
  if (!data) return reply;
  reply.orderNumber = JsonSafeGetUtil<std::string>::get(*data, "OrdersNum");
  reply.orderTime = JsonSafeGetUtil<int32_t>::get(*data, "OrdersTime");
  const auto hook = data->FindMember("SDKHook");
  if (hook != data->MemberEnd()) {
    rapidjson::StringBuffer written;
    rapidjson::Writer<rapidjson::StringBuffer> writer(written);
    // The hook may be any kind of JSON value and is written back as JSON, so a string abc is kept
    // with its quotes.
    hook->value.Accept(writer);
    reply.sdkHook = written.GetString();
  }
  return reply;
}

ReceiptReply readReceiptReply(const std::string& text) {
  ReceiptReply reply;
  rapidjson::Document document;
  if (text.empty() || !engine::JsonReader::parse(text, document) || !document.IsObject()) return reply;
  const rapidjson::Value* status = objectMember(document, "status");
  if (!status) return reply;
  reply.content = kStatusTextBound.member(*status, "content");
  // The flag is read as a 16-bit number.
  if (static_cast<int16_t>(JsonSafeGetUtil<int32_t>::get(*status, "flag")) == 1) {
    reply.outcome = ReceiptReply::Confirmed;
    return reply;
  }
  const rapidjson::Value* data = objectMember(document, "data");
  // A "data" that is not an object counts as absent and gives a plain refusal.
  reply.outcome = data && data->HasMember("DoubleCheck") ? ReceiptReply::RefusedForDoubleCheck : ReceiptReply::Refused;
  return reply;
}
