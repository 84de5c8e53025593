/*
 * Turns an alliance-list reply into rows and creation rules held in memory, then edits single rows
 * by alliance id. Each entry of the reply becomes one row through itemOf, in the reply's order,
 * and the rules are read after the list. Local edits touch only rows already held, and the next
 * object reply discards them.
 */
#include "info/BattleUnionJoinInfo.h"

#include <algorithm>

#include <rapidjson/document.h>

#include "foundation/ItemTypes.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/TextBound.h"

namespace {

// Indexed by currency number minus 1, so the order must follow the numbers: currency 2 reads key
// "2".
constexpr const char* const kCurrencyKeys[] = {"1", "2", "3"};

int32_t replyInt(const rapidjson::Value& object, const char* member) { return JsonSafeGetUtil<int>::get(object, member); }

BattleUnionJoinInfo::BattleUnionJoinItem itemOf(const rapidjson::Value& entry) {
  BattleUnionJoinInfo::BattleUnionJoinItem item;
  item.allianceId = replyInt(entry, "CID");
  item.name = kAllianceNameBound.member(entry, "CNN");
  item.emblem = replyInt(entry, "CPT");
  item.memberCount = replyInt(entry, "CNUM");
  item.joinCondition = replyInt(entry, "CJS");
  item.joinPoints = replyInt(entry, "CJP");
  item.valueCCT = replyInt(entry, "CCT");
  item.inviteId = replyInt(entry, "JID");
  item.applyId = replyInt(entry, "AID");
  item.valueAVGP = replyInt(entry, "AVGP");
  return item;
}

}  // namespace

void BattleUnionJoinInfo::initInfo(const rapidjson::Value& data) {
  if (!data.IsObject()) return;
  // Cleared before "LS" is looked up, so an object reply without a list leaves no alliances, while
  // a missing "CFG" leaves the rules as they were.
  alliances_.clear();
  if (const rapidjson::Value* list = jsonArrayMember(data, "LS")) {
    for (const rapidjson::Value& entry : list->GetArray()) alliances_.push_back(itemOf(entry));
  }
  const rapidjson::Value* rules = jsonObjectMember(data, "CFG");
  if (rules == nullptr) return;
  if (const rapidjson::Value* names = jsonObjectMember(*rules, "CN")) {
    nameMax_ = replyInt(*names, "Max");
    nameMin_ = replyInt(*names, "Min");
  }
  if (const rapidjson::Value* cost = jsonObjectMember(*rules, "CC")) {
    // The lowest currency number present wins: with keys "2" and "3" the type becomes 2 and "3" is
    // not read. With no key present the earlier type and cost stay.
    for (int currency = CoinTypeDiamond; currency <= CoinTypeGold; ++currency) {
      const char* key = kCurrencyKeys[currency - 1];
      if (!cost->HasMember(key)) continue;
      createCoinType_ = currency;
      createCost_ = replyInt(*cost, key);
      break;
    }
  }
  joinPoints_ = replyInt(*rules, "JP");
}

void BattleUnionJoinInfo::updateItemByCid(const BattleUnionJoinItem& item) {
  for (BattleUnionJoinItem& alliance : alliances_) {
    if (alliance.allianceId == item.allianceId) {
      alliance = item;
      return;
    }
  }
}

void BattleUnionJoinInfo::removeItemByCid(int32_t allianceId) {
  const auto found = std::find_if(alliances_.begin(), alliances_.end(),
                                  [allianceId](const BattleUnionJoinItem& alliance) {
                                    return alliance.allianceId == allianceId;
                                  });
  // An unknown id gives end(), which erase must not receive.
  if (found != alliances_.end()) alliances_.erase(found);
}
