// Currency offers: the recharge list of the login reply with its attachments,
// the mall's goods and gift packs, the gold items and limits of the public
// table, lookups and their bounds, the gift-pack count-down, and the speed-up
// and gold prices on small band tables.
#include "info/RechargeInfo.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "foundation/TableTestFixture.h"
#include "info/PlayerInfo.h"
#include "support/LogCapture.h"

namespace {

using tabletest::header;

// A parse error fails the test without stopping it, and the message shows the text, so a mistyped
// fixture is not taken for a fault of the store.
rapidjson::Document json(const std::string& text) {
  rapidjson::Document document;
  document.Parse(text.c_str(), text.size());
  EXPECT_FALSE(document.HasParseError()) << text;
  return document;
}

// A recharge element of the login reply with every required member.
std::string recharge(const std::string& productId, int level, const std::string& price, int cashType,
                     const std::string& extra = "") {
  // The price is inserted as written, without quotes, so "6" and "30.5" become JSON numbers. Extra
  // members follow the last required one and must therefore begin with a comma.
  return R"({"PD":")" + productId + R"(","PN":"Pack )" + productId + R"(","CL":)" + std::to_string(level) +
         R"(,"CS":)" + price + R"(,"CT":)" + std::to_string(cashType) + R"(,"CC":60,"LT":0)" + extra + "}";
}

// Public rows: bands of hours {0,2,10} {2,24,5}; gold bands {0: 20000} {1000: 50000}.
std::string publicTable(const std::string& extraRows = "") {
  // The JSON sits in quoted CSV cells, so each quote inside it is doubled. Both band lists are
  // written with the higher band first, so the prices below are only right if the code does not
  // rely on the rows' order. The gold items have two entries of level 2 on purpose.
  return header(3) +
         "ConfSpeedUp,\"[{\"\"Min\"\":2,\"\"Max\"\":24,\"\"CoinPerHour\"\":5},"
         "{\"\"Min\"\":0,\"\"Max\"\":2,\"\"CoinPerHour\"\":10}]\",\n"
         "ExchangeToGCoin,\"{\"\"3\"\":[{\"\"Min\"\":1000,\"\"Max\"\":-1,\"\"ExchangeRate\"\":50000},"
         "{\"\"Min\"\":0,\"\"Max\"\":1000,\"\"ExchangeRate\"\":20000}]}\",\n"
         "ShopCCoin,\"[{\"\"Level\"\":1,\"\"GCoin\"\":10,\"\"GET_CCoin\"\":1000},"
         "{\"\"Level\"\":2,\"\"GCoin\"\":50,\"\"GET_CCoin\"\":5500,\"\"SCP\"\":1,\"\"RCN\"\":500},"
         "{\"\"Level\"\":2,\"\"GCoin\"\":60,\"\"GET_CCoin\"\":7000}]\",\n"
         "ItemBuyLimit,\"{\"\"LimitItem\"\":5}\",\n" +
         extraRows;
}

class RechargeInfoTest : public tabletest::TableTest {
 protected:
  // Both singletons are cleared, since loading the recharge list also changes a flag of the
  // player.
  void SetUp() override {
    TableTest::SetUp();
    writeTable("CFGPublic", publicTable(), true);
    Singleton<RechargeInfo>::singletonClearFunc();
    Singleton<PlayerInfo>::singletonClearFunc();
  }
  void TearDown() override {
    Singleton<RechargeInfo>::singletonClearFunc();
    Singleton<PlayerInfo>::singletonClearFunc();
    TableTest::TearDown();
  }

  RechargeInfo& offers() { return *RechargeInfo::instance(true); }
  // Builds the public table again and a fresh store that reads it.
  void usePublicTable(const std::string& text) {
    // The order matters: first the new file, then the loaded tables are reset, and last the store,
    // whose gold items were built from the old table.
    writeTable("CFGPublic", text, true);
    tabletest::resetTables();
    Singleton<RechargeInfo>::singletonClearFunc();
  }
};

TEST_F(RechargeInfoTest, TheLoginReplysRechargeItemsWithTheirAttachments) {
  testsupport::LogCapture log;
  // The four elements mix good and faulty ones. "p3" has no price and is left out, so "p4" moves
  // up to index 2; "p2" stays although its attachment text breaks off after 6 bytes. The item
  // number in the log is the position in the reply, counted from 0.
  offers().initInfo(json(
      "[" + recharge("p1", 1, "6", 1, R"(,"SCP":3,"RCN":10,"ATT":"[{\"T\":2,\"ID\":30001,\"N\":5,\"ET\":99}]")") +
      "," + recharge("p2", 2, "30.5", 2, R"(,"ATT":"[{\"T\":")") + "," +
      R"({"PD":"p3","PN":"no price","CL":3,"CT":1,"CC":1,"LT":0})" + "," + recharge("p4", 1, "12", 1) + "]"));
  ASSERT_EQ(offers().getRechargeItemSum(), 3);
  const RechargeInfo::RechargeItemInfo* first = offers().getRechargeItemInfoByIndex(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->productId, "p1");
  EXPECT_EQ(first->productName, "Pack p1");
  EXPECT_FLOAT_EQ(first->price, 6.0f);
  EXPECT_EQ(first->scpValue, 3);
  EXPECT_EQ(first->bonusCount, 10);
  EXPECT_TRUE(first->isDouble);
  EXPECT_EQ(first->rewardKind, 1);
  ASSERT_EQ(first->attachments.size(), 1u);
  EXPECT_EQ(first->attachments[0].id, 30001);
  EXPECT_EQ(first->attachments[0].count, 5);
  EXPECT_EQ(first->attachments[0].endTime, 99);
  EXPECT_FLOAT_EQ(offers().getRechargeItemInfoByIndex(1)->price, 30.5f);
  EXPECT_TRUE(offers().getRechargeItemInfoByIndex(1)->attachments.empty()) << "unparsable attachments give none";
  EXPECT_TRUE(log.contains("recharge item 2 without \"CS\" left out"));
  EXPECT_TRUE(log.contains("attachments (6 bytes) are not JSON"));
  EXPECT_TRUE(PlayerInfo::instance(true)->getOpenRecharge());
  EXPECT_TRUE(offers().haveRechargeDoubleDiamond());

  // Two items of level 1: the first is the level's.
  EXPECT_EQ(offers().getRechargeItemInfoByItemLv(1)->productId, "p1");
  // A missing level and an index on either side of the list give null, so callers have to check
  // the result.
  EXPECT_EQ(offers().getRechargeItemInfoByItemLv(9), nullptr);
  EXPECT_EQ(offers().getRechargeItemInfoByIndex(-1), nullptr);
  EXPECT_EQ(offers().getRechargeItemInfoByIndex(3), nullptr);
  EXPECT_EQ(offers().getRechargeItemInfoByIndex(2)->productId, "p4");

  // An empty list leaves recharging as it was; records are replaced.
  PlayerInfo::instance(true)->setOpenRecharge(false);
  offers().initInfo(json("[]"));
  EXPECT_FALSE(PlayerInfo::instance(true)->getOpenRecharge());
  EXPECT_EQ(offers().getRechargeItemSum(), 0);
  EXPECT_FALSE(offers().haveRechargeDoubleDiamond());
  offers().initInfo(json(R"({"not":"a list"})"));
  EXPECT_EQ(offers().getRechargeItemSum(), 0);
}

TEST_F(RechargeInfoTest, GoodsAndGiftPacksOfTheMall) {
  // The recharge list is loaded first because a gift pack bought with money takes its product and
  // price from the recharge item of its level.
  offers().initInfo(json("[" + recharge("gift-product", 7, "18", 3) + "]"));
  // The second element is empty and still becomes a goods item, unlike a recharge item, which is
  // refused without its required members.
  offers().initGoodsInfo(json(R"([{"CN":120,"IN":2,"CT":1,"IID":30001,"HB":1},{}])"));
  ASSERT_NE(offers().getGoodsItemInfoByIndex(1), nullptr);
  const RechargeInfo::RechargeItemInfo* goods = offers().getGoodsItemInfoByIndex(0);
  EXPECT_FLOAT_EQ(goods->price, 120.0f);
  EXPECT_EQ(goods->count, 2);
  EXPECT_EQ(goods->payKind, 1);
  EXPECT_EQ(goods->rewardKind, 2);
  EXPECT_EQ(goods->rewardId, 30001);
  EXPECT_EQ(goods->state, 1);
  EXPECT_EQ(offers().getGoodsItemIndexByInfo(goods), 0);
  const RechargeInfo::RechargeItemInfo copy = *goods;
  EXPECT_EQ(offers().getGoodsItemIndexByInfo(&copy), -1) << "found by identity, not content";
  EXPECT_EQ(offers().getGoodsItemInfoByIndex(2), nullptr);

  testsupport::LogCapture log;
  // A pack of PT 1 looks up its CL among the recharge items: level 7 gives the product and the
  // price 18, and level 8 finds nothing, so that pack is dropped. A pack of PT 2 carries its own
  // price in GC and uses its activity id as its level. The attachments may be a JSON array or a
  // string that holds one.
  offers().initActivityPackageInfo(json(
      R"([{"PT":1,"CL":7,"AId":501,"TT":"Starter","LT":3600,"ST":1,"Att":[{"T":1,"ID":3,"N":100,"ET":5}]},)"
      R"({"PT":1,"CL":8,"AId":502},)"
      R"({"PT":2,"AId":503,"GC":300,"LT":10,"ST":2,"Att":"[{\"T\":2,\"ID\":30002,\"N\":1}]"}])"));
  ASSERT_NE(offers().getActivityPackageInfo(), nullptr);
  const RechargeInfo::RechargeItemInfo* bought = offers().getGiftPackageInfoByIndex(0);
  EXPECT_EQ(bought->productId, "gift-product");
  EXPECT_FLOAT_EQ(bought->price, 18.0f);
  EXPECT_EQ(bought->cashType, 3);
  EXPECT_EQ(bought->level, 7);
  EXPECT_EQ(bought->activityId, 501);
  EXPECT_EQ(bought->payKind, 0);
  EXPECT_EQ(bought->state, 1);
  EXPECT_EQ(bought->timeLeft, 3600);
  ASSERT_EQ(bought->attachments.size(), 1u);
  EXPECT_EQ(bought->attachments[0].endTime, 0) << "packs never carry an end time";
  EXPECT_TRUE(log.contains("gift pack of activity 502 left out: no recharge item of level 8"));
  const RechargeInfo::RechargeItemInfo* paid = offers().getGiftPackageInfoByIndex(1);
  ASSERT_NE(paid, nullptr);
  EXPECT_EQ(paid->productId, "");
  EXPECT_EQ(paid->level, 503);
  EXPECT_FLOAT_EQ(paid->price, 300.0f);
  EXPECT_EQ(paid->payKind, 1);
  EXPECT_EQ(paid->state, 0) << "only ST 1 is a state";
  EXPECT_EQ(paid->attachments.size(), 1u);
  EXPECT_EQ(offers().getGiftPackageInfoByActivityId(503), paid);
  EXPECT_EQ(offers().getGiftPackageInfoByActivityId(7), bought) << "a bought pack's level is its recharge level";
  // The lookup compares the level, not the activity id. The first pack has activity 501 but level
  // 7, so 501 finds nothing, while 503 finds the second pack because its level is its activity id.
  EXPECT_EQ(offers().getGiftPackageInfoByActivityId(501), nullptr);
}

TEST_F(RechargeInfoTest, GiftPacksCountDownKeepingTheFractionAndTheOnlyPackStays) {
  offers().initActivityPackageInfo(json(R"([{"AId":1,"LT":100},{"AId":2,"LT":10},{"AId":3,"LT":1},{"AId":4}])"));
  // Ten ticks take 10.2 seconds, and 100 - 10.2 = 89.8 shows as 89. If each tick cut the remainder
  // to whole seconds, 100 would go to 98, then 96, and end at 80.
  for (int tick = 0; tick < 10; ++tick) offers().updataGiftPackageTime(1.02f);
  EXPECT_EQ(offers().getGiftPackageInfoByIndex(0)->timeLeft, 89) << "89.8 after ten ticks of 1.02 s";
  EXPECT_EQ(offers().getGiftPackageInfoByIndex(1)->timeLeft, 0);
  EXPECT_EQ(offers().getGiftPackageInfoByIndex(2)->timeLeft, 0);
  EXPECT_EQ(offers().getGiftPackageInfoByIndex(3)->timeLeft, 0) << "a pack without time does not count down";

  offers().initActivityPackageInfo(json(R"([{"AId":1,"LT":10},{"AId":2,"LT":1}])"));
  // 10 - 1.02 = 8.98, and one second later 7.98, so the shown values are 8 and 7. The second pack
  // would fall to -0.02 and is held at 0.
  offers().updataGiftPackageTime(1.02f);
  EXPECT_EQ(offers().getGiftPackageInfoByIndex(0)->timeLeft, 8) << "8.98 shows as 8";
  offers().updataGiftPackageTime(1.0f);
  EXPECT_EQ(offers().getGiftPackageInfoByIndex(0)->timeLeft, 7);
  EXPECT_EQ(offers().getGiftPackageInfoByIndex(1)->timeLeft, 0);

  // Removing one of two packs removes it; the only pack stays with state 0.
  offers().initActivityPackageInfo(json(R"([{"AId":1,"ST":1},{"AId":2,"ST":1}])"));
  const RechargeInfo::RechargeItemInfo outside;
  // A record that is not in the list removes nothing, so both packs must still be there.
  offers().removeGiftPackageInfoByInfo(&outside);
  EXPECT_NE(offers().getGiftPackageInfoByIndex(1), nullptr);
  // The second pack moves to index 0, so an index or pointer kept from before the removal no
  // longer means the same pack.
  offers().removeGiftPackageInfoByInfo(offers().getGiftPackageInfoByIndex(0));
  ASSERT_EQ(offers().getGiftPackageInfoByIndex(1), nullptr);
  EXPECT_EQ(offers().getGiftPackageInfoByIndex(0)->level, 2);
  offers().removeGiftPackageInfoByInfo(offers().getGiftPackageInfoByIndex(0));
  ASSERT_NE(offers().getGiftPackageInfoByIndex(0), nullptr);
  EXPECT_EQ(offers().getGiftPackageInfoByIndex(0)->state, 0);
}

TEST_F(RechargeInfoTest, GoldItemsAndTheBuyLimitComeFromThePublicTable) {
  // Asked before anything has built the list, so the result is null although the table has a level
  // 1. A caller must first ask for the count or an item by index.
  EXPECT_EQ(offers().getGoldItemInfoByItemLv(1), nullptr) << "the level lookup does not build the list";
  EXPECT_EQ(offers().getGoldItemSum(), 3);
  const RechargeInfo::RechargeItemInfo* second = offers().getGoldItemInfoByIndex(1);
  ASSERT_NE(second, nullptr);
  EXPECT_FLOAT_EQ(second->price, 50.0f);
  EXPECT_EQ(second->count, 5500);
  EXPECT_EQ(second->scpValue, 1);
  EXPECT_EQ(second->bonusCount, 500);
  EXPECT_EQ(second->payKind, 1);
  EXPECT_EQ(second->rewardId, 3);
  // Among gold items of the same level the last one is found, while among recharge items it is the
  // first.
  EXPECT_EQ(offers().getGoldItemInfoByItemLv(2)->count, 7000) << "the last of the level";
  EXPECT_EQ(offers().getGoldItemInfoByIndex(3), nullptr);
  offers().initBuyTimeLimit();
  EXPECT_EQ(offers().getBuyTimeLimit(), 5);
  // The login reply drops the gold items; they are built again on next use.
  offers().initInfo(json("[]"));
  EXPECT_EQ(offers().getGoldItemInfoByItemLv(1), nullptr);
  EXPECT_EQ(offers().getGoldItemSum(), 3);

  // Without the rows: no gold items and no limit, said once.
  usePublicTable(header(3) + "ChatColdTime,10,\n");
  testsupport::LogCapture log;
  // Asked twice on purpose: the second call must not repeat the message, which the count of 1
  // below checks.
  EXPECT_EQ(offers().getGoldItemSum(), 0);
  EXPECT_EQ(offers().getGoldItemSum(), 0);
  offers().initBuyTimeLimit();
  EXPECT_EQ(offers().getBuyTimeLimit(), 0);
  EXPECT_EQ(log.count("the public table has no \"ShopCCoin\" row"), 1u);
  EXPECT_EQ(log.count("the public table has no \"ItemBuyLimit\" row"), 1u);
  // A row of the wrong shape is refused with its reason.
  usePublicTable(header(3) + "ShopCCoin,{},\nItemBuyLimit,[5],\n");
  EXPECT_EQ(offers().getGoldItemSum(), 0);
  offers().initBuyTimeLimit();
  EXPECT_TRUE(log.contains("public row \"ShopCCoin\" (2 bytes) is refused: not a JSON array"));
  EXPECT_TRUE(log.contains("public row \"ItemBuyLimit\" (3 bytes) is refused: not a JSON object"));
}

TEST_F(RechargeInfoTest, SpeedUpCostsHoursBandByBand) {
  struct SpeedUpCase {
    int seconds;
    int diamonds;
  };
  // Started hours are charged in full, each at the price of its band: 10 for the first two hours
  // and 5 up to the 24th. 3 hours and 1 second are 4 hours, 2 × 10 + 2 × 5 = 30. A whole day costs
  // 2 × 10 + 22 × 5 = 130, and since no band follows, 30 hours cost the same.
  const SpeedUpCase cases[] = {{0, 0},          {-5, 0},          {1, 10},          {3600, 10}, {3601, 20},
                               {7200, 20},      {3 * 3600 + 1, 30}, {24 * 3600, 130}, {30 * 3600, 130}};
  for (const SpeedUpCase& row : cases) EXPECT_EQ(offers().getSpeedUpCostBySec(row.seconds), row.diamonds) << row.seconds;

  usePublicTable(header(3) + "ChatColdTime,10,\n");
  testsupport::LogCapture log;
  EXPECT_EQ(offers().getSpeedUpCostBySec(3600), 0);
  EXPECT_TRUE(log.contains("the public table has no \"ConfSpeedUp\" row"));
}

TEST_F(RechargeInfoTest, GoldShortfallsCostDiamondsBandByBand) {
  struct GoldCase {
    const char* name;
    int gold;
    int diamonds;
  };
  // The rate is gold per diamond times 10000. For 1500 gold, the first 1000 cost 1000 / 2 = 500
  // diamonds and the other 500 cost 500 / 5 = 100, together 600. Fractions round up: 3 gold are
  // 1.5 diamonds and cost 2, and 1001 gold cost 500.2 and so 501.
  const std::vector<GoldCase> cases = {
      {"the example", 1500, 600},
      {"exactly the next band's min is priced in the lower band", 1000, 500},
      {"one more is in the upper band", 1001, 501},
      {"nothing missing", 0, 0},
      {"rounded up", 3, 2},
  };
  for (const GoldCase& row : cases) EXPECT_EQ(offers().getDiamondPayToGold(row.gold), row.diamonds) << row.name;

  // A band below one gold per diamond keeps its exact rate; a band with no
  // positive rate cannot sell gold.
  usePublicTable(header(3) +
                 "ExchangeToGCoin,\"{\"\"3\"\":[{\"\"Min\"\":0,\"\"ExchangeRate\"\":5000},"
                 "{\"\"Min\"\":100,\"\"ExchangeRate\"\":0}]}\",\n");
  // 5000 is half a gold per diamond, so 100 gold cost 200; dividing the rate down to a whole
  // number first would make it 0. The 101st gold falls into the band with rate 0, and the largest
  // int stands for a price nobody can pay.
  EXPECT_EQ(offers().getDiamondPayToGold(100), 200);
  EXPECT_EQ(offers().getDiamondPayToGold(101), INT32_MAX);
  // The bands of gold are under the key "3". With only "2" in the row there is nothing to price
  // by, and the cost is 0 rather than the largest int.
  usePublicTable(header(3) + "ExchangeToGCoin,\"{\"\"2\"\":[]}\",\n");
  EXPECT_EQ(offers().getDiamondPayToGold(1500), 0) << "without bands of gold";
}

}  // namespace
