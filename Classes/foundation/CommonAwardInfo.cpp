#include "foundation/CommonAwardInfo.h"

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "foundation/ItemInfo.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"

namespace {

constexpr const char* kTag = "CommonAwardInfo";

// Parses an award text; false for an empty text, and with a log line for one
// that is not JSON (or is nested deeper than any award list).
bool parseAwards(const std::string& json, rapidjson::Document& document) {
  if (json.empty()) return false;
  std::string error;
  if (!engine::JsonReader::parse(json, document, &error)) {
    IV_LOGW(kTag, "award list (%zu bytes) is not JSON: %s", json.size(), error.c_str());
    return false;
  }
  return true;
}

}  // namespace

void getCommonAwardInfoByJsonArray(const rapidjson::Value& awards, std::vector<CommonAwardInfo>& out) {
  if (!awards.IsArray()) return;
  for (const rapidjson::Value& element : awards.GetArray()) {
    CommonAwardInfo award;
    award.type = JsonSafeGetUtil<int>::get(element, "T");
    award.id = JsonSafeGetUtil<int>::get(element, "ID");
    award.num = JsonSafeGetUtil<int>::get(element, "N");
    out.push_back(award);
  }
}

void getCommonAwardInfoByJson(std::string json, std::vector<CommonAwardInfo>& out) {
  rapidjson::Document document;
  if (parseAwards(json, document)) getCommonAwardInfoByJsonArray(document, out);
}

std::string getAwardItemText(const rapidjson::Value& awards) {
  std::string text;
  if (!awards.IsArray()) return text;
  const LanguageManager& language = *LanguageManager::instance(true);
  std::string separator;
  bool separatorFetched = false;
  for (const rapidjson::Value& element : awards.GetArray()) {
    if (!element.IsObject() || !element.HasMember("T")) continue;
    const ItemInfo info = getItemInfoByType(static_cast<ItemType>(JsonSafeGetUtil<int>::get(element, "T")),
                                            JsonSafeGetUtil<int>::get(element, "ID"), false, false);
    const std::string piece = language.getLanguage("awardFormat", info.name, JsonSafeGetUtil<int>::get(element, "N"));
    if (!text.empty()) {
      if (!separatorFetched) {
        separator = language.getLanguage("itemConnectionSymbol");
        separatorFetched = true;
      }
      text += separator;
    }
    text += piece;
  }
  return text;
}

std::string getAwardItemText(std::string json) {
  rapidjson::Document document;
  return parseAwards(json, document) ? getAwardItemText(document) : std::string();
}
