// Arbitrary text as what the alliance officer popups read and write: the
// status of a save's reply, the warehouse reply of the item distribution,
// the rank range of the alliance's configuration, and player ids and names
// written into the request bodies. Nothing crashes or hangs; every body stays
// one JSON object with its keys in order and the text given back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionOfficerRequests.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionProfileUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionUI.h"
#include "ui/Panels/hallUI/LocalDataPopup.h"

namespace {

// The body parsed, its keys as given and the text member given back.
void checkBody(const std::string& body, const char* const* keys, size_t count, const char* textKey,
               const std::string& text) {
  rapidjson::Document document;
  document.Parse(body.c_str(), body.size());
  if (!document.IsObject() || document.MemberCount() != count) std::abort();
  size_t i = 0;
  for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member, ++i) {
    if (std::strcmp(member->name.GetString(), keys[i]) != 0) std::abort();
  }
  const rapidjson::Value& written = document[textKey];
  if (!written.IsString() || std::string(written.GetString(), written.GetStringLength()) != text) std::abort();
}

int32_t intAt(const uint8_t* data, size_t size, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | (at + i < size ? data[at + i] : 0u);
  return static_cast<int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  LocalDataPopup::replyFlag(text);

  rapidjson::Document document;
  document.Parse(text.c_str(), text.size());
  static const rapidjson::Value kNull;
  const rapidjson::Value& body =
      document.IsObject() && document.HasMember("data") ? document["data"] : static_cast<const rapidjson::Value&>(kNull);
  for (const auto& item : BattleUnionUI::readItems(body)) {
    // The distribution's total: counted in 64 bits, it never wraps.
    const int64_t total = static_cast<int64_t>(item.second) * 999;
    if (item.second > 0 && total < item.second) std::abort();
  }

  BattleUnionProfileUI::rankOptions(intAt(data, size, 0), intAt(data, size, 4), intAt(data, size, 8));

  static const char* const kEmblem[] = {"CNN", "CPT"};
  checkBody(allianceofficer::nameAndEmblem(text, 3), kEmblem, 2, "CNN", text);
  static const char* const kJob[] = {"PID", "CJ"};
  checkBody(allianceofficer::setJob(text, 2), kJob, 2, "PID", text);
  static const char* const kDismiss[] = {"PID"};
  checkBody(allianceofficer::dismiss(text), kDismiss, 1, "PID", text);
  static const char* const kGive[] = {"IID", "IN", "PID"};
  checkBody(allianceofficer::giveItems(1, 2, text), kGive, 3, "PID", text);
  return 0;
}
