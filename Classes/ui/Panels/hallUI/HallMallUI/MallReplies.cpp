/*
 * Turns the mall's JSON replies into catalogue updates and small result records, and writes the
 * request bodies. Both goods readers share readShop, which writes straight into RechargeInfo and
 * notes in GoodsList which parts were present, so callers react only to what arrived. Text that
 * does not parse, or has no "data" object, changes nothing and returns a record with its flags
 * unset.
 */
#include "ui/Panels/hallUI/HallMallUI/MallReplies.h"

#include <algorithm>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/JsonReader.h"
#include "foundation/JsonSafeGetUtil.h"
#include "info/RechargeInfo.h"

namespace mallreplies {

namespace {

// Clamps before narrowing, since a plain cast could wrap to the wrong sign: 70000 becomes 32767
// and -40000 becomes -32768.
int16_t int16Of(const rapidjson::Value& object, const char* name) {
  const int value = JsonSafeGetUtil<int>::get(object, name);
  return static_cast<int16_t>(std::clamp(value, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX)));
}

// The "LItem" object of `data` into the catalogue.
void readShop(const rapidjson::Value& data, RechargeInfo& offers, GoodsList& read) {
  const rapidjson::Value* shop = jsonObjectMember(data, "LItem");
  if (!shop) return;
  read.hasShop = true;
  // Tested for presence first, so a reply without "LI" keeps the count already held instead of
  // overwriting it.
  if (jsonMember(*shop, "LI")) offers.setBuyRemainingTimes(int16Of(*shop, "LI"));
  // The rank limit is read only when the goods list is absent; the item page names that rank in
  // its empty-shop text.
  if (const rapidjson::Value* goods = jsonMember(*shop, "L")) {
    offers.initGoodsInfo(*goods);
    read.hasGoods = true;
  } else {
    offers.setBuyRankLimit(int16Of(*shop, "MinOP"));
  }
  if (jsonMember(*shop, "LT")) {
    offers.setItemEndTime(JsonSafeGetUtil<int>::get(*shop, "LT"));
    read.hasEndTime = true;
  }
}

// The returned pointer refers into the caller's document, so that document must stay alive while
// the pointer is in use.
const rapidjson::Value* dataOf(const std::string& text, rapidjson::Document& document) {
  if (!engine::JsonReader::parse(text, document)) return nullptr;
  return jsonObjectMember(document, "data");
}

}  // namespace

GoodsList readGoodsList(const std::string& text, RechargeInfo& offers) {
  GoodsList read;
  rapidjson::Document document;
  const rapidjson::Value* data = dataOf(text, document);
  if (!data) return read;
  read.hasData = true;
  if (const rapidjson::Value* packs = jsonArrayMember(*data, "Pack")) {
    offers.initActivityPackageInfo(*packs);
    read.hasPacks = true;
  }
  // Runs whether or not packs were present, as the two parts of a reply are independent.
  readShop(*data, offers, read);
  return read;
}

GoodsList readShopItems(const std::string& text, RechargeInfo& offers) {
  GoodsList read;
  rapidjson::Document document;
  const rapidjson::Value* data = dataOf(text, document);
  if (!data) return read;
  read.hasData = true;
  readShop(*data, offers, read);
  return read;
}

Exchange readExchange(const std::string& text) {
  Exchange read;
  rapidjson::Document document;
  const rapidjson::Value* data = dataOf(text, document);
  if (!data) return read;
  read.hasData = true;
  if (const rapidjson::Value* awards = jsonArrayMember(*data, "A")) getCommonAwardInfoByJsonArray(*awards, read.awards);
  return read;
}

std::string exchangeBody(const std::string& code) {
  rapidjson::StringBuffer written;
  rapidjson::Writer<rapidjson::StringBuffer> writer(written);
  writer.StartObject();
  writer.Key("C");
  // The writer escapes quotes and backslashes, so typed text cannot break the JSON; the explicit
  // length makes it write the whole string.
  writer.String(code.c_str(), static_cast<rapidjson::SizeType>(code.size()));
  writer.EndObject();
  return written.GetString();
}

std::string intBody(const char* key, int32_t value) {
  rapidjson::StringBuffer written;
  rapidjson::Writer<rapidjson::StringBuffer> writer(written);
  writer.StartObject();
  writer.Key(key);
  writer.Int(value);
  writer.EndObject();
  // The text is copied into the returned string before the local buffer is destroyed. With key LV
  // and value 2 it is {"LV":2}.
  return written.GetString();
}

}  // namespace mallreplies
