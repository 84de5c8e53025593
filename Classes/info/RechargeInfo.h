#pragma once
// The catalogue of what the player can buy and the rules that price waiting
// time and missing gold in diamonds. Four lists of offers: the recharge items
// (from the main server's login reply), the gold items (from the public table
// row "ShopCCoin"), the mall's goods and its event gift packs (from the mall's
// goods list). Two price tables come from the public table rows "ConfSpeedUp"
// (bands of hours) and "ExchangeToGCoin" (bands of gold).
//
// Record pointers handed out are valid only until their list is filled again
// (or a gift pack is removed): callers keep a level, an index or an activity
// id and look the record up again. Replies come from the servers; members that
// are absent or of the wrong kind read as 0 or "" unless a list says otherwise.
// Main thread only.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>
#include <rapidjson/rapidjson.h>

#include "foundation/Singleton.h"

class RechargeInfo : public Singleton<RechargeInfo> {
 public:
  // One attachment of an offer ("T", "ID", "N", "ET").
  struct AttachmentsItemInfo {
    int32_t type = 0;
    int32_t id = 0;
    int32_t count = 0;
    int32_t endTime = 0;
  };

  // One offer of any of the four lists.
  struct RechargeItemInfo {
    std::string productId;
    std::string productName;
    int32_t level = 0;
    float price = 0.0f;
    int32_t cashType = 0;
    int32_t count = 0;
    int32_t scpValue = 0;
    int32_t bonusCount = 0;
    // Whole seconds left, as shown; the count-down keeps the fraction apart.
    int32_t timeLeft = 0;
    bool isDouble = false;
    int32_t payKind = 0;
    int32_t rewardKind = 0;
    int32_t rewardId = 0;
    int32_t state = 0;
    int32_t activityId = 0;
    std::vector<AttachmentsItemInfo> attachments;
    // The time left with the fractions of the count-down steps.
    double exactTimeLeft = 0.0;
  };

  // Public-table rows read here.
  static constexpr const char* kGoldItemsRow = "ShopCCoin";
  static constexpr const char* kBuyLimitRow = "ItemBuyLimit";
  static constexpr const char* kSpeedUpRow = "ConfSpeedUp";
  static constexpr const char* kGoldExchangeRow = "ExchangeToGCoin";

  RechargeInfo() = default;
  virtual ~RechargeInfo() = default;

  virtual int16_t getBuyRemainingTimes() const { return buyRemainingTimes_; }
  virtual void setBuyRemainingTimes(int16_t times) { buyRemainingTimes_ = times; }
  virtual int16_t getBuyTimeLimit() const { return buyTimeLimit_; }
  virtual int16_t getBuyRankLimit() const { return buyRankLimit_; }
  virtual void setBuyRankLimit(int16_t limit) { buyRankLimit_ = limit; }
  virtual int32_t getItemEndTime() const { return itemEndTime_; }
  virtual void setItemEndTime(int32_t time) {
    itemEndTime_ = time;
    itemEndExact_ = time;
  }
  // One 1-s step of the item shop's end count-down (whole seconds shown and
  // stored, the fraction kept); true once the time has run out.
  bool countDownItemEndTime(float dt);

  // One step of a whole-second count-down: `exact` loses `dt` and the whole
  // seconds shown are its whole part, so a dt slightly above 1 s never takes
  // two seconds at once. Every 1-s count-down of the catalogue uses it.
  static int32_t countDownStep(double& exact, float dt);

  // The login reply's "RCFG" array: replaces the recharge items (and drops the
  // gold items, rebuilt on next use). An element lacking one of "PD", "PN",
  // "CL", "CS", "CT", "CC", "LT" cannot be sold and is left out (logged).
  // "ATT" is JSON text of attachments. A non-empty list opens recharging on
  // the account; an empty one leaves that as it was.
  void initInfo(const rapidjson::Value& array);
  // The mall's goods ("L") and gift packs ("Pack"), replacing their lists. A
  // pack of type 1 is bought as the recharge item of its level ("CL"); one
  // whose level has none cannot be bought and is left out (logged).
  void initGoodsInfo(const rapidjson::Value& array);
  void initActivityPackageInfo(const rapidjson::Value& array);
  // Appends the gold items of the public table (the readers call it while the
  // list is empty).
  void initGoldItemInfo();
  // The buy time limit from the public table ("LimitItem"; 0 without it).
  void initBuyTimeLimit();

  // Records by index (null outside 0 .. count - 1), counts and lookups.
  const RechargeItemInfo* getRechargeItemInfoByIndex(int16_t index) const;
  const RechargeItemInfo* getGoldItemInfoByIndex(int16_t index);
  const RechargeItemInfo* getGoodsItemInfoByIndex(int16_t index) const;
  const RechargeItemInfo* getGiftPackageInfoByIndex(int16_t index) const;
  int16_t getRechargeItemSum() const;
  int16_t getGoldItemSum();
  // The first recharge item of the level; the last gold item of the level
  // (without building the gold list).
  const RechargeItemInfo* getRechargeItemInfoByItemLv(int32_t level) const;
  const RechargeItemInfo* getGoldItemInfoByItemLv(int32_t level) const;
  bool haveRechargeDoubleDiamond() const;
  // The position of that very record in the goods, or -1.
  int getGoodsItemIndexByInfo(const RechargeItemInfo* record) const;
  const RechargeItemInfo* getActivityPackageInfo() const;
  const RechargeItemInfo* getGiftPackageInfoByActivityId(int32_t activityId) const;
  // The first shop item of the item id, or null; the writable form is for
  // the bought count a purchase raises.
  const RechargeItemInfo* getGoodsItemInfoByItemId(int32_t itemId) const;
  RechargeItemInfo* findGoodsItemByItemId(int32_t itemId);
  // The gift pack of the id, writable (its state after a purchase), or null.
  RechargeItemInfo* findGiftPackageByActivityId(int32_t activityId);

  // One step of the gift packs' count-down: every pack with time left loses
  // `dt` seconds; the shown whole seconds are truncated, the fraction kept.
  void updataGiftPackageTime(float dt);
  // Removes the pack (the only pack stays, with state 0); an unknown record
  // changes nothing.
  void removeGiftPackageInfoByInfo(const RechargeItemInfo* record);

  // Diamonds to finish `seconds` of waiting now: whole hours, priced band by
  // band. 0 for no time (and, logged, without the public table row).
  int getSpeedUpCostBySec(int seconds);
  // Diamonds for `gold` missing gold, band by band at each band's rate (gold
  // per diamond, in ten-thousandths). A band whose rate is below one gold per
  // diamond is priced at its exact rate; a band with no positive rate cannot
  // sell gold, so a price that needs it is INT32_MAX.
  int getDiamondPayToGold(int gold);

 private:
  struct SpeedUpBand {
    int32_t minHours;
    int32_t maxHours;
    int32_t coinsPerHour;
  };
  struct GoldBand {
    int32_t minGold;
    double maxGold;
    int32_t exchangeRate;
  };

  // The public-table row's value as a JSON document of that kind; false (and
  // logged, a missing row once) when there is none.
  bool publicDocument(const char* row, rapidjson::Type kind, rapidjson::Document& document);
  void buildSpeedUpBands();
  void buildGoldBands();

  std::vector<RechargeItemInfo> rechargeItems_;
  std::vector<RechargeItemInfo> goldItems_;
  std::vector<RechargeItemInfo> goods_;
  std::vector<RechargeItemInfo> giftPacks_;
  std::vector<SpeedUpBand> speedUpBands_;
  std::vector<GoldBand> goldBands_;
  std::set<std::string> reportedMissingRows_;
  int16_t buyRemainingTimes_ = 0;
  int16_t buyTimeLimit_ = 0;
  int16_t buyRankLimit_ = 0;
  int32_t itemEndTime_ = 0;
  double itemEndExact_ = 0.0;
};
