/*
 * Reads JSON without ever assuming a member's presence or type, and builds the texts of alliance
 * notices from it. The small readers all go through `member`, which answers null for a non-object
 * or an absent key, so callers can chain them on nested values. `clubNoticeArgs` combines them
 * with the language tables and `itemList` to fill the placeholders.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatNoticeJson.h"

#include <cerrno>
#include <cstdlib>

#include "Common/component/EfRichText.h"
#include "engine/base/JsonReader.h"
#include "foundation/LanguageManager.h"
#include "foundation/TextBound.h"

namespace chatnotice {

bool parseObject(const std::string& text, rapidjson::Document& document) {
  return engine::JsonReader::parse(text, document, nullptr) && document.IsObject();
}

const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
  if (!object.IsObject()) return nullptr;
  const auto found = object.FindMember(key);
  return found == object.MemberEnd() ? nullptr : &found->value;
}

std::string stringOf(const rapidjson::Value& object, const char* key) {
  const rapidjson::Value* value = member(object, key);
  return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength()) : std::string();
}

int32_t intOf(const rapidjson::Value& object, const char* key) {
  const rapidjson::Value* value = member(object, key);
  return value && value->IsInt() ? value->GetInt() : 0;
}

// The whole text must be used up: "12a" gives 0, as does a number beyond 64 bits.
int64_t idFromText(const std::string& text) {
  if (text.empty()) return 0;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end != text.c_str() + text.size()) return 0;
  return value;
}

// The result points into `document`, which must outlive it and not be parsed into again meanwhile.
const rapidjson::Value* replyData(const std::string& reply, rapidjson::Document& document) {
  if (!parseObject(reply, document)) return nullptr;
  const rapidjson::Value* data = member(document, "data");
  return data && data->IsObject() ? data : nullptr;
}

std::string itemList(const rapidjson::Value& items) {
  static const std::string kComma = "\xE3\x80\x81";
  std::string out;
  if (!items.IsArray()) return out;
  const LanguageManager& language = *LanguageManager::instance(true);
  for (const rapidjson::Value& item : items.GetArray()) {
    out += language.getItemLanguageByItemType(intOf(item, "Id")) + "*" + std::to_string(intOf(item, "Num")) + kComma;
  }
  // Each entry ends with the separator, so the last one found is the trailing one: entries A and B
  // leave "A*2、B*1". An empty array finds none.
  const size_t last = out.rfind(kComma);
  if (last != std::string::npos) out.erase(last);
  return out;
}

bool clubNoticeArgs(const rapidjson::Value& notice, int32_t& type, std::vector<std::string>& args) {
  static const rapidjson::Value kNoData(rapidjson::kObjectType);
  const rapidjson::Value* dataMember = member(notice, "Data");
  const rapidjson::Value& data = dataMember && dataMember->IsObject() ? *dataMember : kNoData;
  static const rapidjson::Value kNoItems(rapidjson::kArrayType);
  const rapidjson::Value* itemMember = member(data, "Item");
  const rapidjson::Value& items = itemMember && itemMember->IsArray() ? *itemMember : kNoItems;
  const std::string name = EfRichText::escapePlayerText(kNicknameBound.member(data, "Name"));
  const std::string job = LanguageManager::instance(true)->getClubJobNameByJob(intOf(data, "GroupId"));
  // `type` is written even when false is returned; `args` is then left as it was.
  type = intOf(notice, "Type");
  switch (type) {
    case 1: args = {name}; return true;
    case 2: args = {job, name, itemList(items)}; return true;
    case 3: args = {name, itemList(items)}; return true;
    case 4:
      args = {name, job, EfRichText::escapePlayerText(kNicknameBound.member(data, "InviteName"))};
      return true;
    default: return false;
  }
}

}  // namespace chatnotice
