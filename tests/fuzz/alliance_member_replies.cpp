// Arbitrary text as the replies the alliance member's page reads: the member
// data ("1202"), the opened box and the warehouse ("1402", "1403") and the
// arms record pages ("1404"). Nothing crashes; a reply without a "data"
// object carries no items and no entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "info/BattleUnionInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionArmsRecordUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionUI.h"
#include "support/WithinBound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  rapidjson::Document document;
  // The length is passed so that a zero byte inside the input does not end the parse early.
  // Malformed text leaves the document null, which the IsObject test below turns away.
  document.Parse(text.c_str(), text.size());
  static const rapidjson::Value kNull;
  // HasMember comes first because operator[] asserts on a missing key. Both branches are lvalues,
  // so this binds without copying a Value, which rapidjson does not allow.
  const rapidjson::Value& body =
      document.IsObject() && document.HasMember("data") ? document["data"] : static_cast<const rapidjson::Value&>(kNull);

  // Cleared on each run, so that members from an earlier input cannot affect this one and a
  // failure can be repeated from its input alone.
  Singleton<BattleUnionInfo>::singletonClearFunc();
  BattleUnionInfo& alliance = *BattleUnionInfo::instance(true);
  if (body.IsObject()) alliance.initInfo(body);
  alliance.getBattleUnionNum();
  fuzzsupport::requireWithin(alliance.getName(), kAllianceNameBound);
  for (const BattleUnionInfo::BattleUnionItem& member : alliance.getBattleUnionList()) {
    fuzzsupport::requireWithin(member.nickname, kNicknameBound);
  }
  for (const BattleUnionInfo::BattleUnionItem& member : alliance.getBattleUnionList()) alliance.updateItemInPlace(member);

  const auto items = BattleUnionUI::readItems(body);
  // For {"data":[1]} the body is an array: initInfo is skipped, yet readItems still runs and must
  // return nothing.
  if (!body.IsObject() && !items.empty()) std::abort();

  std::vector<BattleUnionArmsRecordList::Entry> entries;
  const bool read = BattleUnionArmsRecordList::readEntries(body, entries);
  // A refused body must leave no half-read entries behind; an accepted one may still be empty.
  if (!read && !entries.empty()) std::abort();
  for (const auto& entry : entries) {
    fuzzsupport::requireWithin(entry.playerName, kNicknameBound);
    BattleUnionArmsRecordCell::entryText(entry);
    BattleUnionArmsRecordCell::ageText(entry.elapsed);
  }
  return 0;
}
