/*
 * Keeps the mall's offers and works out prices. Recharge items, goods and gift packs are filled
 * from JSON arrays handed to the init methods, while gold items and the two sets of price bands
 * are read from the public table when first needed. initInfo has to run before
 * initActivityPackageInfo, because some packs copy product and price from a recharge item. The
 * getters hand out pointers into the lists, which go stale when a list is refilled or a pack is
 * erased. Countdowns keep an exact double beside the whole seconds.
 */
#include "info/RechargeInfo.h"

#include <algorithm>
#include <utility>
#include <climits>
#include <cmath>

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "foundation/CFGPublic.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/TextBound.h"
#include "info/PlayerInfo.h"

namespace {

constexpr const char* kTag = "RechargeInfo";
// Only presence is tested, not type. "SCP", "RCN" and "ATT" are read too but may be absent.
constexpr const char* const kRequiredRechargeMembers[] = {"PD", "PN", "CL", "CS", "CT", "CC", "LT"};
constexpr int16_t kPackBoughtAsRecharge = 1;
constexpr double kRateUnit = 10000.0;
// An offer's name as the mall and the purchase show it: a text without a length of its own.
constexpr TextBound kProductNameBound{"product name", 0, TextBound::kUnspecifiedBytes};

int32_t intOf(const rapidjson::Value& object, const char* member) { return JsonSafeGetUtil<int>::get(object, member); }
std::string textOf(const rapidjson::Value& object, const char* member) {
  return JsonSafeGetUtil<std::string>::get(object, member);
}

// Truncates toward zero; NaN gives 0 and values beyond int32 clamp to its ends.
int32_t saturatedInt(double value) {
  // NaN fails every comparison below, and casting it to an integer is undefined, so it has to be
  // caught first.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int32_t clampedInt(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// Elements of an array of attachment objects; anything else gives none.
std::vector<RechargeInfo::AttachmentsItemInfo> attachmentsOf(const rapidjson::Value& list, bool withEndTime) {
  std::vector<RechargeInfo::AttachmentsItemInfo> attachments;
  if (!list.IsArray()) return attachments;
  for (const rapidjson::Value& element : list.GetArray()) {
    RechargeInfo::AttachmentsItemInfo attachment;
    attachment.type = intOf(element, "T");
    attachment.id = intOf(element, "ID");
    attachment.count = intOf(element, "N");
    if (withEndTime) attachment.endTime = intOf(element, "ET");
    attachments.push_back(attachment);
  }
  return attachments;
}

// Attachments written as JSON text; text that does not parse gives none.
std::vector<RechargeInfo::AttachmentsItemInfo> attachmentsOfText(const std::string& text, bool withEndTime) {
  // Empty text means no attachments and returns before the parser, so it logs no warning.
  if (text.empty()) return {};
  rapidjson::Document document;
  std::string error;
  if (!engine::JsonReader::parse(text, document, &error)) {
    IV_LOGW(kTag, "attachments (%zu bytes) are not JSON: %s", text.size(), error.c_str());
    return {};
  }
  return attachmentsOf(document, withEndTime);
}

const char* missingRechargeMember(const rapidjson::Value& element) {
  if (!element.IsObject()) return "an object";
  for (const char* member : kRequiredRechargeMembers) {
    if (!element.HasMember(member)) return member;
  }
  return nullptr;
}

// Both fields must be set together, because updataGiftPackageTime works from exactTimeLeft and
// overwrites timeLeft with the result.
void setTimeLeft(RechargeInfo::RechargeItemInfo& record, int32_t seconds) {
  record.timeLeft = seconds;
  record.exactTimeLeft = seconds;
}

// The pointer takes its constness from the list. A negative index or one past the end gives null.
template <typename List>
auto* recordAt(List& list, int16_t index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

void RechargeInfo::initInfo(const rapidjson::Value& array) {
  rechargeItems_.clear();
  // Emptied too, so that the next getGoldItemSum or getGoldItemInfoByIndex reads the public table
  // again; until then getGoldItemInfoByItemLv finds nothing.
  goldItems_.clear();
  if (array.IsArray()) {
    for (rapidjson::SizeType index = 0; index < array.Size(); ++index) {
      const rapidjson::Value& element = array[index];
      if (const char* missing = missingRechargeMember(element)) {
        IV_LOGW(kTag, "recharge item %u without \"%s\" left out", index, missing);
        // Later items close up, so a record's index can be lower than its place in the array.
        continue;
      }
      RechargeItemInfo record;
      record.productId = textOf(element, "PD");
      record.productName = kProductNameBound.member(element, "PN");
      record.level = intOf(element, "CL");
      record.price = JsonSafeGetUtil<float>::get(element, "CS");
      record.cashType = intOf(element, "CT");
      record.count = intOf(element, "CC");
      record.scpValue = intOf(element, "SCP");
      record.bonusCount = intOf(element, "RCN");
      setTimeLeft(record, intOf(element, "LT"));
      record.isDouble = true;
      record.payKind = 0;
      record.rewardKind = 1;
      record.rewardId = 1;
      record.attachments = attachmentsOfText(textOf(element, "ATT"), true);
      rechargeItems_.push_back(std::move(record));
    }
  }
  // An empty list does not switch the flag off; it leaves it as it was.
  if (!rechargeItems_.empty()) PlayerInfo::instance(true)->setOpenRecharge(true);
}

void RechargeInfo::initGoodsInfo(const rapidjson::Value& array) {
  goods_.clear();
  if (!array.IsArray()) return;
  for (const rapidjson::Value& element : array.GetArray()) {
    RechargeItemInfo record;
    record.price = static_cast<float>(intOf(element, "CN"));
    record.count = intOf(element, "IN");
    record.payKind = intOf(element, "CT");
    record.rewardKind = 2;
    record.rewardId = intOf(element, "IID");
    record.state = intOf(element, "HB");
    goods_.push_back(std::move(record));
  }
}

void RechargeInfo::initActivityPackageInfo(const rapidjson::Value& array) {
  giftPacks_.clear();
  if (!array.IsArray()) return;
  for (const rapidjson::Value& element : array.GetArray()) {
    RechargeItemInfo record;
    const int16_t packType = static_cast<int16_t>(intOf(element, "PT"));
    if (packType == kPackBoughtAsRecharge) {
      const int32_t level = intOf(element, "CL");
      // The pack's price lives in the recharge item of the same level, so that list must already
      // be loaded; with no match the pack has no price and is left out.
      const RechargeItemInfo* recharge = getRechargeItemInfoByItemLv(level);
      if (recharge == nullptr) {
        IV_LOGW(kTag, "gift pack of activity %d left out: no recharge item of level %d", intOf(element, "AId"),
                level);
        continue;
      }
      record.productId = recharge->productId;
      record.level = level;
      record.price = recharge->price;
      record.cashType = recharge->cashType;
      record.payKind = 0;
      record.activityId = intOf(element, "AId");
    } else {
      // Here level holds the activity id, and level is the field getGiftPackageInfoByActivityId
      // compares.
      record.level = intOf(element, "AId");
      record.price = static_cast<float>(intOf(element, "GC"));
      record.payKind = 1;
    }
    record.productName = kProductNameBound.member(element, "TT");
    setTimeLeft(record, intOf(element, "LT"));
    record.state = intOf(element, "ST") == 1 ? 1 : 0;
    // Written as a list, or as JSON text like a recharge item's.
    if (const rapidjson::Value* attachments = jsonMember(element, "Att")) {
      record.attachments = attachments->IsString() ? attachmentsOfText(textOf(element, "Att"), false)
                                                   : attachmentsOf(*attachments, false);
    }
    giftPacks_.push_back(std::move(record));
  }
}

// Fills the document from a public table row and returns true only when the row exists, parses and
// has the wanted kind, so callers can iterate or read members without testing it again.
bool RechargeInfo::publicDocument(const char* row, rapidjson::Type kind, rapidjson::Document& document) {
  const CFGPublic* setting = CFGPublic::getConfig(row);
  if (setting == nullptr) {
    // insert reports true only for a new name, which limits this warning to one per row; getters
    // retry a missing row each time they find their list empty.
    if (reportedMissingRows_.insert(row).second) IV_LOGW(kTag, "the public table has no \"%s\" row", row);
    return false;
  }
  std::string error = "not a JSON " + std::string(kind == rapidjson::kArrayType ? "array" : "object");
  if (!engine::JsonReader::parse(setting->value, document, &error) || document.GetType() != kind) {
    IV_LOGW(kTag, "public row \"%s\" (%zu bytes) is refused: %s", row, setting->value.size(), error.c_str());
    return false;
  }
  return true;
}

// Appends without clearing, so it may only be called while goldItems_ is empty, as both getters
// check.
void RechargeInfo::initGoldItemInfo() {
  rapidjson::Document document;
  if (!publicDocument(kGoldItemsRow, rapidjson::kArrayType, document)) return;
  for (const rapidjson::Value& element : document.GetArray()) {
    RechargeItemInfo record;
    record.level = intOf(element, "Level");
    record.price = static_cast<float>(intOf(element, "GCoin"));
    record.count = intOf(element, "GET_CCoin");
    record.scpValue = intOf(element, "SCP");
    record.bonusCount = intOf(element, "RCN");
    record.payKind = 1;
    record.rewardKind = 1;
    record.rewardId = 3;
    goldItems_.push_back(std::move(record));
  }
}

void RechargeInfo::initBuyTimeLimit() {
  rapidjson::Document document;
  if (!publicDocument(kBuyLimitRow, rapidjson::kObjectType, document)) return;
  buyTimeLimit_ = static_cast<int16_t>(intOf(document, "LimitItem"));
}

const RechargeInfo::RechargeItemInfo* RechargeInfo::getRechargeItemInfoByIndex(int16_t index) const {
  return recordAt(rechargeItems_, index);
}

const RechargeInfo::RechargeItemInfo* RechargeInfo::getGoldItemInfoByIndex(int16_t index) {
  // The list is loaded on demand, which is why this getter is not const. If the row gives nothing,
  // the next call tries again.
  if (goldItems_.empty()) initGoldItemInfo();
  return recordAt(goldItems_, index);
}

const RechargeInfo::RechargeItemInfo* RechargeInfo::getGoodsItemInfoByIndex(int16_t index) const {
  return recordAt(goods_, index);
}

const RechargeInfo::RechargeItemInfo* RechargeInfo::getGiftPackageInfoByIndex(int16_t index) const {
  return recordAt(giftPacks_, index);
}

int16_t RechargeInfo::getRechargeItemSum() const { return static_cast<int16_t>(rechargeItems_.size()); }

int16_t RechargeInfo::getGoldItemSum() {
  if (goldItems_.empty()) initGoldItemInfo();
  return static_cast<int16_t>(goldItems_.size());
}

const RechargeInfo::RechargeItemInfo* RechargeInfo::getRechargeItemInfoByItemLv(int32_t level) const {
  for (const RechargeItemInfo& record : rechargeItems_) {
    if (record.level == level) return &record;
  }
  return nullptr;
}

const RechargeInfo::RechargeItemInfo* RechargeInfo::getGoldItemInfoByItemLv(int32_t level) const {
  // Searched from the back: with repeated levels the last one wins, whereas
  // getRechargeItemInfoByItemLv takes the first. Nothing is loaded here.
  for (auto record = goldItems_.rbegin(); record != goldItems_.rend(); ++record) {
    if (record->level == level) return &*record;
  }
  return nullptr;
}

bool RechargeInfo::haveRechargeDoubleDiamond() const {
  return std::any_of(rechargeItems_.begin(), rechargeItems_.end(),
                     [](const RechargeItemInfo& record) { return record.isDouble; });
}

int RechargeInfo::getGoodsItemIndexByInfo(const RechargeItemInfo* record) const {
  for (size_t index = 0; index < goods_.size(); ++index) {
    // Matched by address, so a copy of a goods record gives -1 even with equal contents.
    if (&goods_[index] == record) return static_cast<int>(index);
  }
  return -1;
}

const RechargeInfo::RechargeItemInfo* RechargeInfo::getActivityPackageInfo() const {
  return giftPacks_.empty() ? nullptr : &giftPacks_.front();
}

const RechargeInfo::RechargeItemInfo* RechargeInfo::getGiftPackageInfoByActivityId(int32_t activityId) const {
  for (const RechargeItemInfo& record : giftPacks_) {
    if (record.level == activityId) return &record;
  }
  return nullptr;
}

void RechargeInfo::updataGiftPackageTime(float dt) {
  for (RechargeItemInfo& record : giftPacks_) {
    // A pack at zero or below has finished, and its time is left alone.
    if (!(record.exactTimeLeft > 0.0)) continue;
    record.timeLeft = countDownStep(record.exactTimeLeft, dt);
  }
}

int32_t RechargeInfo::countDownStep(double& exact, float dt) {
  // The fraction stays in the double: 10.0 less 0.5 leaves 9.5 and returns 9. Stepping the
  // truncated number instead would lose a whole second on every small step.
  exact -= dt;
  return saturatedInt(exact);
}

// Returns true once the time has run out, and on later calls too until a new time is set. With
// itemEndTime_ set to 5 after a finished count, a step of 0.5 restarts at 5, leaves 4.5, stores 4
// and returns false.
bool RechargeInfo::countDownItemEndTime(float dt) {
  // A time set from outside since the last step starts the count afresh.
  if (saturatedInt(itemEndExact_) != itemEndTime_) itemEndExact_ = itemEndTime_;
  itemEndTime_ = std::max(0, countDownStep(itemEndExact_, dt));
  return !(itemEndExact_ > 0.0);
}

const RechargeInfo::RechargeItemInfo* RechargeInfo::getGoodsItemInfoByItemId(int32_t itemId) const {
  for (const RechargeItemInfo& record : goods_) {
    if (record.rewardId == itemId) return &record;
  }
  return nullptr;
}

RechargeInfo::RechargeItemInfo* RechargeInfo::findGoodsItemByItemId(int32_t itemId) {
  return const_cast<RechargeItemInfo*>(std::as_const(*this).getGoodsItemInfoByItemId(itemId));
}

RechargeInfo::RechargeItemInfo* RechargeInfo::findGiftPackageByActivityId(int32_t activityId) {
  return const_cast<RechargeItemInfo*>(std::as_const(*this).getGiftPackageInfoByActivityId(activityId));
}

void RechargeInfo::removeGiftPackageInfoByInfo(const RechargeItemInfo* record) {
  for (auto pack = giftPacks_.begin(); pack != giftPacks_.end(); ++pack) {
    if (&*pack != record) continue;
    // The last pack is not erased but kept with state 0, so getActivityPackageInfo still returns a
    // record.
    if (giftPacks_.size() == 1) {
      pack->state = 0;
    } else {
      giftPacks_.erase(pack);
    }
    return;
  }
}

void RechargeInfo::buildSpeedUpBands() {
  rapidjson::Document document;
  if (!publicDocument(kSpeedUpRow, rapidjson::kArrayType, document)) return;
  for (const rapidjson::Value& element : document.GetArray()) {
    speedUpBands_.push_back({intOf(element, "Min"), intOf(element, "Max"), intOf(element, "CoinPerHour")});
  }
  // getSpeedUpCostBySec adds up bands from the lowest and stops in the one that holds the hours,
  // so the order decides the result.
  std::stable_sort(speedUpBands_.begin(), speedUpBands_.end(),
                   [](const SpeedUpBand& a, const SpeedUpBand& b) { return a.minHours < b.minHours; });
}

// Charges each band for the hours that fall in it, a started hour counting in full. With bands 0
// to 2 at 10 coins and 2 to 8 at 5, 10801 seconds become 4 hours: 10 * 2 plus 5 * 2 gives 30.
int RechargeInfo::getSpeedUpCostBySec(int seconds) {
  if (seconds <= 0) return 0;
  if (speedUpBands_.empty()) buildSpeedUpBands();
  const int64_t hours = static_cast<int64_t>(std::ceil(static_cast<float>(seconds) / 3600.0f));
  int64_t sum = 0;
  for (const SpeedUpBand& band : speedUpBands_) {
    if (hours > band.maxHours) {
      sum += static_cast<int64_t>(band.coinsPerHour) * (static_cast<int64_t>(band.maxHours) - band.minHours);
      continue;
    }
    if (hours > band.minHours) return clampedInt(sum + static_cast<int64_t>(band.coinsPerHour) * (hours - band.minHours));
  }
  return clampedInt(sum);
}

void RechargeInfo::buildGoldBands() {
  rapidjson::Document document;
  if (!publicDocument(kGoldExchangeRow, rapidjson::kObjectType, document)) return;
  const rapidjson::Value* bands = jsonArrayMember(document, "3");
  if (bands == nullptr) return;
  for (const rapidjson::Value& element : bands->GetArray()) {
    goldBands_.push_back(
        {intOf(element, "Min"), JsonSafeGetUtil<double>::get(element, "Max"), intOf(element, "ExchangeRate")});
  }
  std::stable_sort(goldBands_.begin(), goldBands_.end(),
                   [](const GoldBand& a, const GoldBand& b) { return a.minGold < b.minGold; });
}

// Splits the gold over the bands and rounds up to whole diamonds in each. With 100 gold per
// diamond from 0 and 200 from 10000, 15000 gold costs 10000 / 100 plus 5000 / 200, which is 125;
// 10001 gold costs 100 plus 1.
int RechargeInfo::getDiamondPayToGold(int gold) {
  if (goldBands_.empty()) buildGoldBands();
  double sum = 0.0;
  for (size_t k = 0; k < goldBands_.size(); ++k) {
    const GoldBand& band = goldBands_[k];
    const bool last = k + 1 == goldBands_.size();
    // A band runs up to the next one's minimum and the last has no end; the "Max" read from the
    // table plays no part here.
    const bool endsHere = last || gold <= goldBands_[k + 1].minGold;
    const int64_t goldInBand = static_cast<int64_t>(endsHere ? gold : goldBands_[k + 1].minGold) - band.minGold;
    // Gold per diamond: whole units of ten thousand, or the exact fraction of
    // a rate below one unit; no positive rate sells no gold.
    const int32_t wholeRate = band.exchangeRate / 10000;
    // A rate of 25000 counts as 2, dropping the rest, while 5000 gives 0.5.
    const double rate = wholeRate > 0 ? static_cast<double>(wholeRate) : band.exchangeRate / kRateUnit;
    if (!(rate > 0.0)) {
      // Gold that reaches into a band without a positive rate cannot be priced, and the largest
      // int stands for that.
      if (goldInBand > 0) return INT32_MAX;
    } else {
      sum += std::ceil(static_cast<double>(static_cast<float>(goldInBand)) / rate);
    }
    if (endsHere) break;
  }
  return saturatedInt(sum);
}
