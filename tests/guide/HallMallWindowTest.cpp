// The mall window opened from the hall main view against the loopback game
// server: its tabs and first tab, the goods list, purchases by injected
// touches (a real-money offer, a gold offer, a shop item, a reload between
// the confirm box and the confirm), the gift packs, the item shop's
// count-down and the exchange code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/Qmx_TableView.h"
#include "Common/component/TabTip.h"
#include "Common/viewCorrelation/CommonPanel.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/TableViewCell.h"
#include <rapidjson/document.h>
#include "app/AppDelegate.h"
#include "guide/GameInstallation.h"
#include "guide/GuideManage.h"
#include "foundation/ItemInfo.h"
#include "info/PlayerInfo.h"
#include "info/RechargeInfo.h"
#include "info/RedPointInfo.h"
#include "platform/desktop/DesktopJavaLayer.h"
#include "recharge/RechargeManager.h"
#include "HallScreenTeardown.h"
#include "support/HallHarness.h"
#include "support/LogCapture.h"
#include "support/MallScenario.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallMainUI/HallMainUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallBattleSupplyUI.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallDiamondCellUI.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallActivityUI.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallCoinList.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallCoinListCellUI.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallExchangeUI.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallItemUI.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatListData.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatPlayerListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"

namespace {

using testsupport::find;
using testsupport::tap;

std::string lang(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

// A goods list: one diamond pack of activity 5 and three shop items.
constexpr const char* kGoods =
    R"({"Pack":[{"PT":0,"TT":"pack","AId":5,"GC":100,"LT":3600,"ST":1,"Att":[{"T":2,"ID":30001,"N":1}]}],)"
    R"("LItem":{"LI":3,"L":[{"CN":50,"IN":1,"CT":1,"IID":30001,"HB":0},{"CN":60,"IN":2,"CT":1,"IID":30002,"HB":1},)"
    R"({"CN":70,"IN":1,"CT":1,"IID":30003,"HB":0}],"LT":600}})";

class HallMallWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInstallation::install();
    harness_.openHall();
    main_ = harness_.top<HallMainUI>();
    ASSERT_NE(main_, nullptr);
    PlayerInfo::instance(true)->setDiamond(1000);
    PlayerInfo::instance(true)->setGold(100);
  }
  void TearDown() override {
    leaveHall(harness_);
    Singleton<RechargeInfo>::singletonClearFunc();
    Singleton<RechargeManager>::singletonClearFunc();
    Singleton<RedPointInfo>::singletonClearFunc();
  }

  // The mall as the fourth bottom button opens it, its goods list answered.
  HallMallUI* openMall() {
    EXPECT_TRUE(tap(main_->getBottomButton(3)));
    harness_.step(0.5);
    EXPECT_TRUE(harness_.settleHttp());
    harness_.frame();
    return harness_.top<HallMallUI>();
  }
  void settle() {
    EXPECT_TRUE(harness_.settleHttp());
    harness_.step(0.5);
  }
  static std::vector<int32_t> tabIds(HallMallUI* mall) {
    std::vector<int32_t> ids;
    for (int32_t id = 0; id <= 5; ++id) {
      if (mall->getTabButton(id)) ids.push_back(id);
    }
    return ids;
  }
  std::vector<std::string> params(const char* func) const {
    std::vector<std::string> list;
    for (const auto& call : harness_.callsOf(func)) list.push_back(call.param);
    return list;
  }
  // The offer cell of the list's row and column, as shown.
  static engine::Node* offerCell(HallMallItemUI* page, int row, int column) {
    std::vector<engine::Node*> rows;
    collectRows(page, rows);
    for (engine::Node* node : rows) {
      auto* cells = dynamic_cast<HallMallCoinListCellUI*>(node);
      auto* tableCell = dynamic_cast<engine::TableViewCell*>(node->getParent());
      if (cells && tableCell && tableCell->getIdx() == row) return cells->getCell(column);
    }
    return nullptr;
  }
  static void collectRows(engine::Node* node, std::vector<engine::Node*>& rows) {
    if (dynamic_cast<HallMallCoinListCellUI*>(node)) rows.push_back(node);
    for (engine::Node* child : node->getChildren()) collectRows(child, rows);
  }
  template <typename Page>
  Page* page(HallMallUI* mall, int32_t tab) {
    return dynamic_cast<Page*>(mall->getTabView()->getPage(tab));
  }
  // The item shop's tab chosen and its goods answered.
  HallMallItemUI* openShop(HallMallUI* mall) {
    EXPECT_TRUE(tap(mall->getTabButton(4)));
    harness_.step(1.0);
    settle();
    return page<HallMallItemUI>(mall, 4);
  }
  void confirmBox() {
    ASSERT_TRUE(tap(harness_.find("m_okBtn")));
    harness_.step(0.5);
  }
  int soundsOf(const std::string& name) {
    int count = 0;
    for (const auto& record : harness_.audio().records()) count += record.path.find(name) != std::string::npos;
    return count;
  }

  testsupport::HallHarness harness_;
  HallMainUI* main_ = nullptr;
};

TEST_F(HallMallWindowTest, TabsFollowTopUpAndTheExchangeFeatureAndTheFirstTabFollowsTheDots) {
  const struct {
    const char* name;
    bool topUp;
    int growth;
    std::vector<int32_t> tabs;
  } cases[] = {
      {"top-up closed, no exchange", false, 0, {0, 1, 3, 4}},
      {"top-up closed, exchange open", false, 1, {0, 1, 3, 4, 5}},
      {"top-up open", true, 1, {0, 1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerInfo::instance(true)->setOpenRecharge(c.topUp);
    PlayerInfo::instance(true)->setGrowUpLv(c.growth);
    HallMallUI* mall = openMall();
    ASSERT_NE(mall, nullptr);
    EXPECT_EQ(mall->getViewID(), HallMallUI::kViewId);
    EXPECT_EQ(tabIds(mall), c.tabs);
    EXPECT_EQ(mall->getTabView()->getCurrTabSeleteId(), 0) << "no dot lit: the first tab";
    EXPECT_EQ(find<engine::Label>(mall->getTopBar(), "m_tileLabel")->getString(), lang("Name_shop"));
    // The top bar's return closes the window.
    ASSERT_TRUE(tap(find(mall->getTopBar(), "m_rtnButton")));
    harness_.step(1.0);
    EXPECT_EQ(harness_.top<BaseView>(), main_);
  }

  // A dot on tab 3 only: tab 3 is the one to open; tab 0's dot (type 9) wins over it.
  PlayerInfo::instance(true)->setOpenRecharge(false);
  HallMallUI* mall = openMall();
  ASSERT_NE(mall, nullptr);
  mall->getTabButton(3)->setRedPointVisible(true);
  EXPECT_EQ(mall->firstTabToOpen(), 3);
  RedPointInfo::instance(true)->openRedPoint(HallMallBattleSupplyUI::kSupplyRedPoint);
  harness_.frame();
  EXPECT_EQ(mall->firstTabToOpen(), 0);

  // Deep links: {4} opens the item shop, {2} with top-up closed falls back to tab 0.
  mall->selectMenuWithTabs({4}, nullptr);
  EXPECT_EQ(mall->getTabView()->getCurrTabSeleteId(), 4);
  mall->selectMenuWithTabs({2}, nullptr);
  EXPECT_EQ(mall->getTabView()->getCurrTabSeleteId(), 0);
  EXPECT_EQ(mall->getSelectedTabs(), std::vector<int>{2});
  EXPECT_EQ(mall->getSelectCount(), 2);
  // switchTab(2): the not-open toast and the gift packs.
  mall->switchTab(2);
  EXPECT_EQ(mall->getTabView()->getCurrTabSeleteId(), 1);
  EXPECT_EQ(testsupport::toastTexts().back(), "E:暂未开放，敬请期待！");
}

TEST_F(HallMallWindowTest, TheGoodsListFillsPacksAndGoodsAndSchedulesTheCountDownOnce) {
  harness_.reply("10901", kGoods);
  int schedules = 0;
  engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      HallMallUI::kOpenScheduleEvent, [&schedules](engine::CustomEvent*) { ++schedules; }, nullptr);
  HallMallUI* mall = openMall();
  ASSERT_NE(mall, nullptr);
  ASSERT_EQ(harness_.callsOf("10901").size(), 1u);
  EXPECT_EQ(harness_.callsOf("10901")[0].param, "") << "no body";
  RechargeInfo* offers = RechargeInfo::instance(true);
  ASSERT_NE(offers->getGiftPackageInfoByActivityId(5), nullptr);
  EXPECT_EQ(offers->getGoodsItemInfoByIndex(2)->rewardId, 30003);
  EXPECT_EQ(offers->getBuyRemainingTimes(), 3);
  EXPECT_EQ(offers->getItemEndTime(), 600) << "stored as the reply gives it";
  EXPECT_EQ(schedules, 1);
  EXPECT_TRUE(mall->isCountDownStarted());

  // A second reply: one count-down still (the pack loses one second a second).
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(AppDelegate::kEnterForegroundEvent, nullptr);
  settle();
  EXPECT_EQ(harness_.callsOf("10901").size(), 2u);
  harness_.step(3.0);
  EXPECT_EQ(offers->getGiftPackageInfoByActivityId(5)->timeLeft, 3597);

  // "LItem" without "L": the goods stay, the rank limit is "MinOP", or 0.
  const struct {
    const char* name;
    const char* data;
    int16_t rank;
  } limits[] = {{"with MinOP", R"({"LItem":{"MinOP":1200}})", 1200}, {"without", R"({"LItem":{}})", 0}};
  for (const auto& c : limits) {
    SCOPED_TRACE(c.name);
    harness_.reply("10901", c.data);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(HallMallUI::kRequestItemInfoEvent, nullptr);
    settle();
    EXPECT_EQ(offers->getBuyRankLimit(), c.rank);
    EXPECT_NE(offers->getGoodsItemInfoByIndex(2), nullptr) << "the goods of the earlier reply stay";
  }
}

TEST_F(HallMallWindowTest, AGoldOfferIsBoughtThroughTheBoxAndTheCurrencyCheck) {
  harness_.reply("10903", R"({})");
  HallMallUI* mall = openMall();
  ASSERT_NE(mall, nullptr);
  ASSERT_TRUE(tap(mall->getTabButton(3)));
  harness_.step(1.0);
  auto* gold = page<HallMallItemUI>(mall, 3);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->getList()->getNumOfCells(), 1u) << "three gold offers: one row";
  ASSERT_TRUE(tap(offerCell(gold, 0, 1)));
  harness_.step(0.5);
  EXPECT_EQ(mall->getGoldLevelToBuy(), 2);
  BaseView* box = harness_.top<BaseView>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getViewID(), 63) << "the buy-item box";
  confirmBox();
  settle();
  EXPECT_EQ(params("10903"), std::vector<std::string>{R"({"LV":2})"});
  EXPECT_EQ(mall->getGoldLevelToBuy(), 0);
  EXPECT_EQ(soundsOf("buySuccess"), 1);
  EXPECT_EQ(testsupport::toastTexts().back(), "N:" + lang("common_purchaseSuccessful"));

  // Not enough diamonds: the shortage is shown, nothing is sent.
  PlayerInfo::instance(true)->setDiamond(5);
  ASSERT_TRUE(tap(offerCell(gold, 0, 0)));
  harness_.step(0.5);
  confirmBox();
  settle();
  EXPECT_EQ(harness_.callsOf("10903").size(), 1u);
}

TEST_F(HallMallWindowTest, ShopItemsFollowTheLimitsAndAReloadBeforeTheConfirmNeverBuysAnotherItem) {
  harness_.reply("10901", kGoods);
  harness_.reply("10902", R"({"LItem":{"LI":3,"L":[{"CN":50,"IN":1,"CT":1,"IID":30001,"HB":0},)"
                          R"({"CN":60,"IN":2,"CT":1,"IID":30002,"HB":1},{"CN":70,"IN":1,"CT":1,"IID":30003,"HB":0},)"
                          R"({"CN":80,"IN":1,"CT":1,"IID":30004,"HB":0}]}})");
  harness_.reply("10904", R"({})");
  HallMallUI* mall = openMall();
  // From here on the shop's own request keeps the goods as they stand.
  auto keepGoods = [this] { harness_.reply("10902", R"({"LItem":{"MinOP":0}})"); };
  ASSERT_NE(mall, nullptr);
  auto* shop = openShop(mall);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getList()->getNumOfCells(), 2u) << "four goods: two rows, the last holding one";

  // Bought once already: the toast, no box.
  ASSERT_TRUE(tap(offerCell(shop, 0, 1)));
  harness_.step(0.5);
  EXPECT_EQ(testsupport::toastTexts().back(), "E:" + lang("HallMallUI_isbought"));
  EXPECT_EQ(harness_.top<HallMallUI>(), mall);
  keepGoods();

  // Bought: "10904" with the item id, one purchase less, bought once.
  ASSERT_TRUE(tap(offerCell(shop, 0, 2)));
  harness_.step(0.5);
  confirmBox();
  settle();
  EXPECT_EQ(params("10904"), std::vector<std::string>{R"({"IID":30003})"});
  RechargeInfo* offers = RechargeInfo::instance(true);
  EXPECT_EQ(offers->getBuyRemainingTimes(), 2);
  EXPECT_EQ(offers->getGoodsItemInfoByItemId(30003)->state, 1);
  EXPECT_EQ(soundsOf("buySuccess"), 1);

  // The confirm box open, then a reload that reorders and shrinks the goods:
  // the confirm buys the item shown, by its id.
  ASSERT_TRUE(tap(offerCell(shop, 0, 0)));
  harness_.step(0.5);
  EXPECT_EQ(mall->getItemIdToBuy(), 30001);
  harness_.reply("10901", R"({"LItem":{"LI":2,"L":[{"CN":80,"IN":1,"CT":1,"IID":30004,"HB":0},)"
                          R"({"CN":50,"IN":1,"CT":1,"IID":30001,"HB":0}]}})");
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(AppDelegate::kEnterForegroundEvent, nullptr);
  settle();
  confirmBox();
  settle();
  EXPECT_EQ(params("10904").back(), R"({"IID":30001})");
  EXPECT_EQ(offers->getGoodsItemInfoByItemId(30001)->state, 1);
  EXPECT_EQ(offers->getGoodsItemInfoByItemId(30004)->state, 0);

  // Gone after the reload: the confirm buys nothing.
  ASSERT_TRUE(tap(offerCell(shop, 0, 0)));
  harness_.step(0.5);
  const int32_t shown = mall->getItemIdToBuy();
  harness_.reply("10901", R"({"LItem":{"LI":1,"L":[]}})");
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(AppDelegate::kEnterForegroundEvent, nullptr);
  settle();
  confirmBox();
  settle();
  EXPECT_NE(shown, 0);
  EXPECT_EQ(harness_.callsOf("10904").size(), 2u);

  // No purchases left: the other toast.
  harness_.reply("10902", R"({"LItem":{"LI":0,"L":[{"CN":50,"IN":1,"CT":1,"IID":30001,"HB":0}]}})");
  mall->switchTab(4);
  settle();
  ASSERT_TRUE(tap(offerCell(shop, 0, 0)));
  harness_.step(0.5);
  EXPECT_EQ(testsupport::toastTexts().back(), "E:" + lang("HallMallUI_notBuyTip"));
}

TEST_F(HallMallWindowTest, AnEmptyItemShopNamesTheRankThatOpensItAndStartsNoCountDown) {
  harness_.reply("10901", R"({"LItem":{"LI":3,"L":[],"LT":0}})");
  harness_.reply("10902", R"({"LItem":{"LI":3,"MinOP":2500,"LT":0}})");
  HallMallUI* mall = openMall();
  ASSERT_NE(mall, nullptr);
  ASSERT_TRUE(tap(mall->getTabButton(HallMallUI::kItemTab)));
  harness_.step(0.02);
  settle();
  auto* shop = page<HallMallItemUI>(mall, HallMallUI::kItemTab);
  ASSERT_NE(shop, nullptr);
  LanguageManager* language = LanguageManager::instance(true);
  EXPECT_EQ(find<engine::Label>(shop, "m_listTip")->getString(),
            language->getLanguage("hallMallUI_mainItemOpenTip", language->getMilitaryRankNameByLv(2500, true)));
  EXPECT_EQ(find<engine::Label>(shop, "m_explanationmLabel")->getString(),
            language->getLanguage("hallMallUI_countdownLabel", std::string("5")))
      << "the purchase limit of the public table";
  EXPECT_EQ(shop->getList()->getNumOfCells(), 0u);
  EXPECT_FALSE(shop->isCountDownRunning()) << "end time 0";
}

TEST_F(HallMallWindowTest, TheItemShopCountDownEndsOnceAtTheTenthTickAndNeverAfterTheTabWasLeft) {
  harness_.reply("10902", R"({"LItem":{"LI":3,"L":[{"CN":50,"IN":1,"CT":1,"IID":30001,"HB":0}],"LT":10}})");
  HallMallUI* mall = openMall();
  ASSERT_NE(mall, nullptr);
  int requests = 0;
  engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      HallMallUI::kRequestItemInfoEvent, [&requests](engine::CustomEvent*) { ++requests; }, nullptr);
  ASSERT_TRUE(tap(mall->getTabButton(4)));
  harness_.step(0.02);
  settle();
  auto* shop = page<HallMallItemUI>(mall, 4);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(shop->isCountDownRunning());
  // Ten steps of 1.02 s from 10 s: the ninth leaves 0.82 s, the tenth ends it.
  for (int tick = 1; tick <= 10; ++tick) {
    shop->countTime(1.02f);
    EXPECT_EQ(requests, tick == 10 ? 1 : 0) << tick;
  }
  EXPECT_FALSE(shop->isCountDownRunning());
  shop->countTime(1.02f);
  EXPECT_EQ(requests, 1) << "once";

  // Leaving the tab stops a running count-down: no request comes.
  settle();
  ASSERT_TRUE(tap(mall->getTabButton(4)));
  settle();
  RechargeInfo::instance(true)->setItemEndTime(2);
  shop->openSchedule();
  ASSERT_TRUE(shop->isCountDownRunning());
  const int before = requests;
  ASSERT_TRUE(tap(mall->getTabButton(3)));
  harness_.step(5.0);
  EXPECT_FALSE(shop->isCountDownRunning());
  EXPECT_EQ(requests, before);
}

TEST_F(HallMallWindowTest, GiftPacksTurnTheirArrowsShowTheirTimeAndAreBought) {
  // Arrow states over the pages of n packs.
  const auto packs = [](int n, int seconds, int state) {
    std::string list = "[";
    for (int i = 0; i < n; ++i) {
      list += std::string(i ? "," : "") + R"({"PT":0,"TT":"pack )" + std::to_string(i) + R"(","AId":)" +
              std::to_string(10 + i) + R"(,"GC":100,"LT":)" + std::to_string(seconds) + R"(,"ST":)" +
              std::to_string(state) + R"(,"Att":[{"T":2,"ID":30001,"N":1}]})";
    }
    return R"({"Pack":)" + list + "]}";
  };
  harness_.reply("10901", packs(3, 360000, 1));
  HallMallUI* mall = openMall();
  ASSERT_NE(mall, nullptr);
  ASSERT_TRUE(tap(mall->getTabButton(1)));
  harness_.step(1.0);
  auto* gifts = page<HallMallActivityUI>(mall, 1);
  ASSERT_NE(gifts, nullptr);
  auto* left = find<engine::ControlButton>(gifts, "m_leftBtn");
  auto* right = find<engine::ControlButton>(gifts, "m_rightBtn");
  const struct {
    int n;
    int page;
    bool left;
    bool right;
  } arrows[] = {{0, 0, false, false}, {1, 0, false, false}, {2, 0, false, true}, {2, 1, true, false},
                {3, 0, false, true},  {3, 1, true, true},   {3, 2, true, false}};
  for (const auto& c : arrows) {
    SCOPED_TRACE(std::to_string(c.n) + " packs, page " + std::to_string(c.page));
    RechargeInfo::instance(true)->initActivityPackageInfo(rapidjson::Document().Parse(packs(c.n, 10, 1).c_str())["Pack"]);
    gifts->toRefreshButton(static_cast<short>(c.page));
    EXPECT_EQ(left->isEnabled(), c.left);
    EXPECT_EQ(right->isEnabled(), c.right);
  }

  // 360,002 s a second later show as 100 hours; a diamond pack bought with two packs left is removed.
  harness_.reply("10901", packs(2, 360002, 1));
  harness_.reply("10905", R"({})");
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(AppDelegate::kEnterForegroundEvent, nullptr);
  settle();
  gifts->toRefreshTableView();
  harness_.step(1.0);
  EXPECT_EQ(find<engine::Label>(gifts, "m_timeText")->getString(), "100:00:01") << "hours beyond two digits";
  ASSERT_TRUE(tap(find(gifts, "m_cellBtn")));
  harness_.step(0.5);
  confirmBox();
  settle();
  EXPECT_EQ(params("10905"), std::vector<std::string>{R"({"AId":10})"});
  EXPECT_EQ(RechargeInfo::instance(true)->getGiftPackageInfoByActivityId(10), nullptr);
  EXPECT_EQ(gifts->getList()->getNumOfCells(), 1u);

  // The last pack stays greyed after its purchase and then says it is bought.
  ASSERT_TRUE(tap(find(gifts, "m_cellBtn")));
  harness_.step(0.5);
  confirmBox();
  settle();
  EXPECT_EQ(RechargeInfo::instance(true)->getGiftPackageInfoByActivityId(11)->state, 2);
  ASSERT_TRUE(tap(find(gifts, "m_cellBtn")));
  harness_.step(0.5);
  EXPECT_EQ(testsupport::toastTexts().back(), "E:" + lang("HallMallUI_isbought"));

  // Not enough diamonds: the currency named, no request.
  harness_.reply("10901", packs(1, 0, 1));
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(AppDelegate::kEnterForegroundEvent, nullptr);
  settle();
  gifts->toRefreshTableView();
  harness_.step(1.0);
  EXPECT_FALSE(testsupport::isShown(find(gifts, "m_timeText"))) << "no time left: hidden";
  PlayerInfo::instance(true)->setDiamond(10);
  ASSERT_TRUE(tap(find(gifts, "m_cellBtn")));
  harness_.step(0.5);
  confirmBox();
  settle();
  EXPECT_EQ(testsupport::toastTexts().back(), "E:钻石不足");
  EXPECT_EQ(harness_.callsOf("10905").size(), 2u);
}

TEST_F(HallMallWindowTest, ExchangeCodesAreSentEscapedAndTheirAwardsShown) {
  PlayerInfo::instance(true)->setGrowUpLv(1);
  HallMallUI* mall = openMall();
  ASSERT_NE(mall, nullptr);
  ASSERT_TRUE(tap(mall->getTabButton(5)));
  harness_.step(1.0);
  auto* exchange = page<HallMallExchangeUI>(mall, 5);
  ASSERT_NE(exchange, nullptr);
  engine::EditBox* box = exchange->getEditBox();
  ASSERT_NE(box, nullptr);

  // An empty field sends nothing.
  ASSERT_TRUE(tap(find(exchange, "m_btn")));
  settle();
  EXPECT_TRUE(harness_.callsOf("11204").empty());

  const std::string code = "a\"b\\c&d+e%f";
  const struct {
    const char* name;
    const char* body;  // the whole reply
    bool awardBox;
    bool cleared;
  } cases[] = {
      {"awards", R"({"status":{"flag":0},"data":{"A":[{"T":1,"ID":1,"N":100}]}})", true, true},
      {"refused", R"({"status":{"flag":2,"content":"code used"},"data":{}})", false, false},
      {"data without A", R"({"status":{"flag":0},"data":{}})", true, true},
  };
  size_t sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    harness_.replyBody("11204", c.body);
    ASSERT_TRUE(testsupport::typeInto(box, code));
    ASSERT_TRUE(tap(find(exchange, "m_btn")));
    settle();
    ASSERT_EQ(harness_.callsOf("11204").size(), ++sent);
    EXPECT_EQ(harness_.callsOf("11204").back().param, R"({"C":"a\"b\\c&d+e%f"})");
    BaseView* top = harness_.top<BaseView>();
    EXPECT_EQ(top && top->getViewID() == 64, c.awardBox);
    EXPECT_EQ(box->getText().empty(), c.cleared);
    if (!c.cleared) {
      EXPECT_EQ(testsupport::toastTexts().back(), "E:code used");
    }
    if (c.awardBox) {
      top->popSelfFromViewStack(PopUpAnimate_None);
      harness_.step(0.5);
    }
  }

  // Two quick presses: the waiting cover takes the second, one request goes.
  harness_.reply("11204", "{}");
  ASSERT_TRUE(testsupport::typeInto(box, "again"));
  ASSERT_TRUE(tap(find(exchange, "m_btn")));
  ASSERT_TRUE(tap(find(exchange, "m_btn")));
  settle();
  EXPECT_EQ(harness_.callsOf("11204").size(), sent + 1);
}

TEST_F(HallMallWindowTest, RealMoneyOffersAskTheMainServerForAnOrderWithoutABoxWhateverTheirState) {
  // The main server on the same loopback server; two real-money offers and a money pack not on sale.
  harness_.java().setPlatformConfig({{7, "0"}, {5, harness_.http().url("/main")}});
  harness_.java().saveObjectToNative("PlatformConfig", desktop::DesktopJavaLayer::kPlatformConfigClass);
  rapidjson::Document recharge;
  recharge.Parse(R"([{"PD":"d1","PN":"Diamonds","CL":1,"CS":6,"CT":1,"CC":60,"LT":0},)"
                 R"({"PD":"d2","PN":"More","CL":2,"CS":30,"CT":1,"CC":300,"LT":0}])");
  RechargeInfo::instance(true)->initInfo(recharge);
  PlayerInfo::instance(true)->setOpenRecharge(true);
  harness_.reply("10901", R"({"Pack":[{"PT":1,"TT":"money","AId":9,"LT":100,"ST":0,"CL":2}]})");
  harness_.reply("10201", R"({"OrdersNum":"A1","OrdersTime":5})");
  HallMallUI* mall = openMall();
  ASSERT_NE(mall, nullptr);
  ASSERT_TRUE(tap(mall->getTabButton(2)));
  harness_.step(1.0);
  auto* diamonds = page<HallMallItemUI>(mall, 2);
  ASSERT_NE(diamonds, nullptr);
  ASSERT_TRUE(tap(offerCell(diamonds, 0, 0)));
  settle();
  EXPECT_EQ(harness_.callsOf("10201").size(), 1u);
  EXPECT_EQ(harness_.top<HallMallUI>(), mall) << "no confirm box";
  Singleton<RechargeManager>::singletonClearFunc();

  // The money pack is greyed, not on sale, and its button still asks for one order.
  ASSERT_TRUE(tap(mall->getTabButton(1)));
  harness_.step(1.0);
  auto* gifts = page<HallMallActivityUI>(mall, 1);
  ASSERT_NE(gifts, nullptr);
  ASSERT_TRUE(tap(find(gifts, "m_cellBtn")));
  settle();
  EXPECT_EQ(harness_.callsOf("10201").size(), 2u);
  EXPECT_EQ(harness_.top<HallMallUI>(), mall);
}

// A shop item whose price currency is 0 or missing would take the real-money
// road, but it names no store product: no order leaves for it.
TEST_F(HallMallWindowTest, AShopItemWithoutAPriceCurrencyOrdersNothing) {
  harness_.java().setPlatformConfig({{7, "0"}, {5, harness_.http().url("/main")}});
  harness_.java().saveObjectToNative("PlatformConfig", desktop::DesktopJavaLayer::kPlatformConfigClass);
  harness_.reply("10201", R"({"OrdersNum":"A1","OrdersTime":5})");
  harness_.reply("10901", R"({"LItem":{"LI":3,"L":[{"CN":50,"IN":1,"CT":0,"IID":30001,"HB":0},)"
                          R"({"CN":60,"IN":1,"IID":30002,"HB":0}],"LT":600}})");
  harness_.reply("10902", R"({"LItem":{"MinOP":0}})");
  HallMallUI* mall = openMall();
  ASSERT_NE(mall, nullptr);
  ASSERT_TRUE(tap(mall->getTabButton(HallMallUI::kItemTab)));
  harness_.step(1.0);
  settle();
  auto* shop = page<HallMallItemUI>(mall, HallMallUI::kItemTab);
  ASSERT_NE(shop, nullptr);
  for (int column : {0, 1}) {
    SCOPED_TRACE(column == 0 ? "\"CT\" 0" : "no \"CT\"");
    testsupport::LogCapture log;
    MessageTip::instance(true)->clearCurTip();
    ASSERT_TRUE(tap(offerCell(shop, 0, column)));
    settle();
    EXPECT_TRUE(harness_.callsOf("10201").empty()) << "no order without a product id";
    EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + lang("common_sysError")});
    EXPECT_EQ(log.count("no product id"), 1u);
    EXPECT_EQ(harness_.top<HallMallUI>(), mall);
  }
}

TEST_F(HallMallWindowTest, TheArrowsTurnThePagesAndATouchedPackItemOpensItsTip) {
  harness_.reply("10901", R"({"Pack":[{"PT":0,"TT":"first","AId":21,"GC":10,"LT":50,"ST":1,"Att":[{"T":2,"ID":30001,"N":1}]},)"
                          R"({"PT":0,"TT":"second","AId":22,"GC":10,"LT":0,"ST":1,"Att":[{"T":2,"ID":30002,"N":2},)"
                          R"({"T":2,"ID":30003,"N":1},{"T":2,"ID":30004,"N":1},{"T":2,"ID":30005,"N":1}]},)"
                          R"({"PT":0,"TT":"third","AId":23,"GC":10,"LT":9,"ST":1,"Att":[]}]})");
  HallMallUI* mall = openMall();
  ASSERT_NE(mall, nullptr);
  ASSERT_TRUE(tap(mall->getTabButton(HallMallUI::kGiftTab)));
  harness_.step(1.0);
  auto* gifts = page<HallMallActivityUI>(mall, HallMallUI::kGiftTab);
  ASSERT_NE(gifts, nullptr);
  EXPECT_EQ(find<engine::Label>(gifts, "m_activityTitle")->getString(), "first");
  EXPECT_FALSE(find<engine::ControlButton>(gifts, "m_leftBtn")->isEnabled());

  // The right arrow: the second pack reports itself when the scroll stops.
  ASSERT_TRUE(tap(find(gifts, "m_rightBtn")));
  harness_.step(2.0);
  EXPECT_EQ(gifts->getCurrentPackId(), 22);
  EXPECT_EQ(find<engine::Label>(gifts, "m_activityTitle")->getString(), "second");
  EXPECT_TRUE(find<engine::ControlButton>(gifts, "m_leftBtn")->isEnabled());
  EXPECT_TRUE(find<engine::ControlButton>(gifts, "m_rightBtn")->isEnabled());
  EXPECT_FALSE(testsupport::isShown(find(gifts, "m_timeText"))) << "no time left on this pack";

  // Its page shows three of its four items; a touch on the first opens the item tip.
  HallMallActivityCellUI* cell = nullptr;
  for (engine::Node* node : testsupport::findAll(gifts, "m_cellsNode")) {
    auto* owner = dynamic_cast<HallMallActivityCellUI*>(node->getParent());
    if (owner && owner->getPackId() == 22) cell = owner;
  }
  ASSERT_NE(cell, nullptr);
  engine::Node* slots = find(cell, "m_cellsNode");
  int shown = 0;
  for (int tag = 1; tag <= 3; ++tag) shown += slots->getChildByTag(tag)->isVisible();
  EXPECT_EQ(shown, 3);
  ASSERT_TRUE(tap(slots->getChildByTag(1)));
  harness_.step(0.5);
  BaseView* top = harness_.top<BaseView>();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->getViewID(), TabTip::kViewId);
}

// The leg of the hall tour: the mall from the hall main view, the first gold
// offer bought, "buySuccess" and the new gold in the top bar.
TEST_F(HallMallWindowTest, TheTourLegBuysTheFirstGoldOfferAndShowsTheNewGold) {
  testsupport::mall::answerMall(harness_.game(), 990, 20, 1100);
  HallMallUI* mall = openMall();
  ASSERT_NE(mall, nullptr);
  ASSERT_TRUE(tap(mall->getTabButton(HallMallUI::kGoldTab)));
  harness_.step(1.0);
  ASSERT_TRUE(tap(offerCell(page<HallMallItemUI>(mall, HallMallUI::kGoldTab), 0, 0)));
  harness_.step(0.5);
  confirmBox();
  settle();
  EXPECT_EQ(params("10903"), std::vector<std::string>{R"({"LV":1})"});
  EXPECT_EQ(soundsOf("buySuccess"), 1);
  EXPECT_EQ(PlayerInfo::instance(true)->getGold(), 1100);
  EXPECT_EQ(find<engine::Label>(mall->getTopBar(), "m_pGoldLabel")->getString(), "1100");
}


// Prices beyond what a whole number holds (a pack's "GC" or a good's "CN" of
// 2147483647 is 2147483648 as a float) are held at the largest whole price:
// never shown, boxed or compared as a negative one, so a player with 1,000
// diamonds is told of the shortage and no purchase leaves.
struct HugePriceCase {
  const char* name;
  int32_t tab;
  const char* goods;       // the "10901" reply
  const char* shop;        // the "10902" reply ("" for none)
  const char* request;     // the purchase that must not leave
  const char* priceLabel;  // the gift cell's price ("" on a page without one)
};

class HugePrices : public HallMallWindowTest, public ::testing::WithParamInterface<HugePriceCase> {};

TEST_P(HugePrices, AreHeldAtTheLargestWholePriceAndNeverBoughtWithoutTheMoney) {
  const HugePriceCase& c = GetParam();
  harness_.reply("10901", c.goods);
  if (c.shop[0]) harness_.reply("10902", c.shop);
  harness_.reply(c.request, R"({})");
  HallMallUI* mall = openMall();
  ASSERT_NE(mall, nullptr);
  ASSERT_TRUE(tap(mall->getTabButton(c.tab)));
  harness_.step(1.0);
  settle();
  engine::Node* buy = nullptr;
  if (auto* gifts = page<HallMallActivityUI>(mall, c.tab)) {
    EXPECT_EQ(find<engine::Label>(gifts, "m_priceLabel")->getString(), c.priceLabel);
    buy = find(gifts, "m_cellBtn");
  } else if (auto* shop = page<HallMallItemUI>(mall, c.tab)) {
    buy = offerCell(shop, 0, 0);
  }
  ASSERT_NE(buy, nullptr);
  ASSERT_TRUE(tap(buy));
  harness_.step(0.5);
  confirmBox();
  settle();
  EXPECT_TRUE(harness_.callsOf(c.request).empty()) << "1,000 diamonds do not pay the price";
}

INSTANTIATE_TEST_SUITE_P(
    Mall, HugePrices,
    ::testing::Values(
        HugePriceCase{"giftPack", 1,
                      R"({"Pack":[{"PT":0,"TT":"pack","AId":5,"GC":2147483647,"LT":3600,"ST":1,)"
                      R"("Att":[{"T":2,"ID":30001,"N":1}]}]})",
                      "", "10905", "2147483647"},
        HugePriceCase{"shopItem", 4, R"({"LItem":{"LI":3,"L":[]}})",
                      R"({"LItem":{"LI":3,"L":[{"CN":2147483647,"IN":1,"CT":1,"IID":30001,"HB":0}]}})", "10904",
                      ""}),
    [](const ::testing::TestParamInfo<HugePriceCase>& info) { return std::string(info.param.name); });

// A goods list that the window loads again (the shop's time run out, the app
// back at the front) refills the item shop: the rows shown are the goods a
// touch buys, never the goods of the set before.
TEST_F(HallMallWindowTest, AReloadedGoodsListIsWhatTheItemShopShowsAndBuys) {
  harness_.reply("10901", kGoods);
  harness_.reply("10902", R"({"LItem":{"LI":3,"L":[{"CN":50,"IN":1,"CT":1,"IID":30001,"HB":0}]}})");
  HallMallUI* mall = openMall();
  ASSERT_NE(mall, nullptr);
  auto* shop = openShop(mall);
  ASSERT_NE(shop, nullptr);
  const auto shownName = [&]() -> std::string {
    engine::Node* cell = offerCell(shop, 0, 0);
    auto* name = cell ? find<engine::Label>(cell, "m_coinLabel") : nullptr;
    return name ? name->getString() : "";
  };
  const std::string before = getItemInfoByType(ItemTypeItem, 30001, false, false).name;
  const std::string after = getItemInfoByType(ItemTypeItem, 30003, false, false).name;
  ASSERT_FALSE(after.empty());
  ASSERT_NE(before, after);
  EXPECT_EQ(shownName(), before);

  harness_.reply("10901", R"({"LItem":{"LI":3,"L":[{"CN":80,"IN":1,"CT":1,"IID":30003,"HB":0},)"
                          R"({"CN":90,"IN":1,"CT":1,"IID":30002,"HB":0}]}})");
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(AppDelegate::kEnterForegroundEvent, nullptr);
  settle();
  harness_.frame();
  EXPECT_EQ(shownName(), after) << "the new set's first good";
  ASSERT_TRUE(tap(offerCell(shop, 0, 0)));
  harness_.step(0.5);
  EXPECT_EQ(mall->getItemIdToBuy(), 30003);
  ASSERT_NE(offerCell(shop, 0, 1), nullptr);
  EXPECT_TRUE(offerCell(shop, 0, 1)->isVisible()) << "the second good has its cell";
}
}  // namespace
