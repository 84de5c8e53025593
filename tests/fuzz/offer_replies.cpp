// Arbitrary text as the replies and table rows the currency offers and the
// alliance data read: the login reply's "RCFG" (with its "ATT" texts), the
// mall's goods and gift packs, the public-table rows of gold items, limits and
// price bands, and the alliance member and list replies. Nothing crashes, no
// arithmetic overflows, and every lookup and price over what was read stays
// in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "foundation/CFGPublic.h"
#include "info/BattleUnionInfo.h"
#include "info/BattleUnionJoinInfo.h"
#include "info/PlayerInfo.h"
#include "info/RechargeInfo.h"
#include "support/WithinBound.h"

namespace {

// Gives the named member, or a JSON null when it is absent or the document is not an object.
// HasMember comes first because operator[] requires the member to exist. kNull is static so that
// the returned reference outlives the call; a found member lives only as long as its document.
const rapidjson::Value& memberOr(const rapidjson::Value& document, const char* name) {
  static const rapidjson::Value kNull;
  return document.IsObject() && document.HasMember(name) ? document[name] : kNull;
}

// The text as every public-table row the offers read.
void usePublicRows(const std::string& text) {
  // The table is shared between runs, so without this the rows of earlier inputs would pile up.
  CFGPublic::array.clear();
  for (const char* name : {RechargeInfo::kGoldItemsRow, RechargeInfo::kBuyLimitRow, RechargeInfo::kSpeedUpRow,
                           RechargeInfo::kGoldExchangeRow}) {
    CFGPublic row;
    row.name = name;
    row.value = text;
    CFGPublic::array.push_back(row);
  }
  CFGPublic::loaded = true;
}

// Runs the offers on one input. The document may be a JSON null, in which case only the row text
// carries the input. The rows are put in place before any reader runs.
void exerciseOffers(const rapidjson::Value& document, const std::string& text) {
  Singleton<RechargeInfo>::singletonClearFunc();
  RechargeInfo& offers = *RechargeInfo::instance(true);
  usePublicRows(text);
  offers.initInfo(memberOr(document, "RCFG"));
  // The same reader gets the whole document too, so an input reaches it either wrapped in "RCFG"
  // or bare.
  offers.initInfo(document);
  offers.initGoodsInfo(memberOr(document, "L"));
  offers.initActivityPackageInfo(memberOr(document, "Pack"));
  offers.initActivityPackageInfo(document);
  offers.initBuyTimeLimit();
  // Starts one below the first index and ends one past the last: with a sum of 3 it asks for -1 to
  // 3.
  for (int16_t index = -1; index <= offers.getGoldItemSum(); ++index) offers.getGoldItemInfoByIndex(index);
  for (int16_t index = -1; index <= offers.getRechargeItemSum(); ++index) {
    const RechargeInfo::RechargeItemInfo* record = offers.getRechargeItemInfoByIndex(index);
    // Every record reachable by index must also be found by its own level.
    if (record != nullptr && offers.getRechargeItemInfoByItemLv(record->level) == nullptr) abort();
    if (record != nullptr) fuzzsupport::requireWithin(record->productName, fuzzsupport::kUnspecifiedText);
  }
  for (int tick = 0; tick < 3; ++tick) offers.updataGiftPackageTime(1.02f);
  for (int16_t index = 0; const RechargeInfo::RechargeItemInfo* pack = offers.getGiftPackageInfoByIndex(index);
       ++index) {
    fuzzsupport::requireWithin(pack->productName, fuzzsupport::kUnspecifiedText);
  }
  // Index 1 is fetched afresh on each pass, since the removal changes the list. The loop ends only
  // if each removal really shortens the list; one that left the pack in place would hang the run.
  while (const RechargeInfo::RechargeItemInfo* pack = offers.getGiftPackageInfoByIndex(1)) {
    offers.removeGiftPackageInfoByInfo(pack);
  }
  // The largest value is there to expose overflow in the cost arithmetic; INT32_MIN in the next
  // loop does the same for negation, as its positive counterpart does not fit in 32 bits.
  for (const int seconds : {0, 1, 3601, 86400, INT32_MAX}) offers.getSpeedUpCostBySec(seconds);
  for (const int gold : {-5, 0, 1, 1500, INT32_MAX, INT32_MIN}) offers.getDiamondPayToGold(gold);
}

void exerciseAlliance(const rapidjson::Value& document) {
  Singleton<BattleUnionInfo>::singletonClearFunc();
  Singleton<BattleUnionJoinInfo>::singletonClearFunc();
  BattleUnionInfo& alliance = *BattleUnionInfo::instance(true);
  alliance.initInfo(document);
  alliance.initInfo(memberOr(document, "data"));
  for (int32_t job = 0; job <= 5; ++job) {
    alliance.geMaxPopulationWithUnionRank(job);
    alliance.getSuperiorPopulationWithUnionRank(job);
  }
  alliance.getBattleUnionNum();
  alliance.getBattleUnionLv();
  for (const BattleUnionInfo::BattleUnionItem& member : alliance.getBattleUnionList()) {
    // The mask keeps the new job within 1 to 4 whatever the input held: 7 gives 4, 8 gives 1.
    alliance.updateJobByPid(member.playerId, (member.job & 3) + 1);
    alliance.updateItemByPid(member);
  }
  // front() needs a non-empty list, and the calls above may have left none. The join list below is
  // tested the same way before back().
  if (!alliance.getBattleUnionList().empty()) alliance.removeItemByPid(alliance.getBattleUnionList().front().playerId);
  BattleUnionJoinInfo& join = *BattleUnionJoinInfo::instance(true);
  join.initInfo(document);
  for (const BattleUnionJoinInfo::BattleUnionJoinItem& item : join.getBattleUnionJoinList()) join.updateItemByCid(item);
  if (!join.getBattleUnionJoinList().empty()) join.removeItemByCid(join.getBattleUnionJoinList().back().allianceId);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  PlayerInfo::instance(true)->setPlayerId(1001);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  rapidjson::Document document;
  if (!engine::JsonReader::parse(text, document)) {
    // Not JSON: the public rows are still read as text.
    rapidjson::Document empty;
    // A default document is a JSON null, so each memberOr lookup on it gives null as well. The
    // alliance readers are left out because they take nothing but the document.
    exerciseOffers(empty, text);
    return 0;
  }
  exerciseOffers(document, text);
  exerciseAlliance(document);
  return 0;
}
