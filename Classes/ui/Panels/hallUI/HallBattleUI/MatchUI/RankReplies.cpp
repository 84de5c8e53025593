/*
 * Parses the reply text and copies the rank values it holds into `out`, which stays untouched on
 * both early returns.
 */
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/RankReplies.h"

#include "engine/base/JsonReader.h"
#include "foundation/JsonSafeGetUtil.h"

namespace rankreplies {

bool readRankValues(const std::string& reply, RankValues& out) {
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document, nullptr) || !document.IsObject()) return false;
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (!data) return false;
  // A key that is not found leaves its flag and value as the caller passed them, so a reused
  // struct keeps older values.
  if (jsonMember(*data, "PP")) {
    out.hasCurrent = true;
    out.current = JsonSafeGetUtil<int>::get(*data, "PP");
  }
  if (jsonMember(*data, "TPP")) {
    out.hasWeekHighest = true;
    out.weekHighest = JsonSafeGetUtil<int>::get(*data, "TPP");
  }
  return true;
}

}  // namespace rankreplies
