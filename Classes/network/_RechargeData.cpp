/*
 * Writes the purchase's fields as one JSON object straight into a string buffer with rapidjson's
 * Writer. Two helpers pair a key with its value for text and 32-bit numbers; the float price and
 * the 64-bit user id are written directly, since neither helper takes their type.
 */
#include "network/_RechargeData.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The length is passed along, so a zero byte inside the value is escaped instead of cutting the
// text short.
void text(Writer& writer, const char* key, const std::string& value) {
  writer.Key(key);
  writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

void number(Writer& writer, const char* key, int32_t value) {
  writer.Key(key);
  writer.Int(value);
}

}  // namespace

std::string _RechargeData::toString() const {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.StartObject();
  text(writer, "productId", productId);
  text(writer, "productName", productName);
  writer.Key("cash");
  writer.Double(static_cast<double>(cash));
  number(writer, "coinCount", coinCount);
  number(writer, "currencyType", currencyType);
  // Any non-zero byte is written as 1, so a stored 5 also leaves as 1.
  number(writer, "isMonthPlayer", isMonthPlayer != 0 ? 1 : 0);
  number(writer, "isInsideRecharge", isInsideRecharge ? 1 : 0);
  number(writer, "packActivityId", packActivityId);
  number(writer, "outsideOrederNo", outsideOrederNo);
  text(writer, "orederNum", orederNum);
  number(writer, "index", index);
  number(writer, "orderTime", orderTime);
  text(writer, "sdkHook", sdkHook);
  writer.Key("userId");
  writer.Int64(userId);
  text(writer, "pUid", pUid);
  number(writer, "userLv", userLv);
  text(writer, "userName", userName);
  number(writer, "serverId", serverId);
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}
