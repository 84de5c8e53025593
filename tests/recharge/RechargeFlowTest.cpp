// The real-money purchase flow against a loopback main server: the order
// request and its reply handed to the desktop Java layer's payment, the
// failures that end a purchase, the kept purchase records, the receipt
// confirmation and what never reaches the log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/SettingsStore.h"
#include "info/ClientInfo.h"
#include "info/PlayerInfo.h"
#include "network/JNICallManager.h"
#include "network/PurchaseNotices.h"
#include "platform/desktop/DesktopJavaLayer.h"
#include "recharge/RechargeManager.h"
#include "support/GameServerResponder.h"
#include "support/ScreenHarness.h"
#include "support/HttpTestServer.h"
#include "support/LogCapture.h"
#include "support/ToastProbe.h"

namespace {

using testsupport::GameServerResponder;
using testsupport::HttpTestServer;

// Compared as exact text, so key order and number format count: 6.0 must not turn into 6. The user
// id is 2^53 + 1, which a double cannot hold; passing through one would give 9007199254740992.
// Channel 1001 and platform 21 come from the Java layer's configuration in SetUp, the rest of the
// ids from the player set there.
constexpr const char* kOrderBody =
    R"({"Channel":1001,"UserId":9007199254740993,"ServerId":7,"PlayerId":7000000001,"PlatformId":21,)"
    R"("Cash":6.0,"CashType":2,"ProductId":"pack.gift","IsItl":0,"PackActivityId":31})";

// The product id, price, cash type and activity id end up in the order request; the product name
// shows up only in the payment handed to the store.
RechargeInfo::RechargeItemInfo giftPackOffer() {
  RechargeInfo::RechargeItemInfo offer;
  offer.productId = "pack.gift";
  offer.productName = "Gift";
  offer.price = 6.0f;
  offer.cashType = 2;
  offer.count = 60;
  offer.level = 3;
  offer.activityId = 31;
  return offer;
}

class RechargeFlowTest : public ::testing::Test {
 protected:
  // The steps depend on each other: the loopback server must be running before its address can go
  // into the Java configuration, and the Java layer must be installed as the bridge before it
  // starts. An ASSERT that fails here keeps the test body from running.
  void SetUp() override {
    main_.setResponder(mainServer_.responder());
    ASSERT_TRUE(main_.start());
    desktop::DesktopJavaConfig config;
    config.platformConfig = {{1, "21"}, {3, "1001"}, {5, main_.url("/main")}, {7, "0"}};
    java_ = std::make_unique<desktop::DesktopJavaLayer>(config);
    JavaBridge::install(java_.get());
    java_->start();
    harness_.openScreenScene();
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setUserId(9007199254740993LL);
    player->setServerId(7);
    player->setPlayerId(7000000001LL);
    player->setThreePUid("u-1");
    player->setNick("Lee");
    player->setMilitaryRank(2500);
    RechargeManager::installAsPurchaseNotices();
    refreshes_ = 0;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        RechargeManager::kMallRefreshEvent, [this](engine::CustomEvent*) { ++refreshes_; }, nullptr);
  }
  void TearDown() override {
    // The installed function reads a pointer to a local of the finished test, so it must be
    // removed before anything asks for the hall again.
    RechargeManager::installHallSceneTest(nullptr);
    PurchaseNotices::install(nullptr);
    // Drops the manager with its payment status, so that the next test begins with a new one.
    Singleton<RechargeManager>::singletonClearFunc();
  }

  static RechargeManager& manager() { return *RechargeManager::instance(true); }
  std::vector<desktop::JavaCall> payments() const { return java_->callsOf("payMoney"); }
  std::vector<GameServerResponder::Call> mainCalls(const std::string& func) const {
    return mainServer_.callsOf(func);
  }
  // Expected toasts are looked up by key, which keeps the tests independent of the wording in the
  // language data.
  static std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }
  bool settle() { return harness_.settleHttp(); }

  testsupport::ScreenHarness harness_;
  GameServerResponder mainServer_;
  // Declared after mainServer_ and therefore destroyed before it: the HTTP server goes first, then
  // the object that answers for it.
  HttpTestServer main_;
  std::unique_ptr<desktop::DesktopJavaLayer> java_;
  int refreshes_ = 0;
};

TEST_F(RechargeFlowTest, AnOrderIsHandedToTheStoreOnceWithTheRepliedOrder) {
  mainServer_.answer("10201", R"({"OrdersNum":"A1","OrdersTime":5,"SDKHook":{"k":1}})");
  manager().requestOrderNum(giftPackOffer());
  EXPECT_EQ(manager().getPayStatus(), RechargeManager::kOrdering);
  // A second touch while the order is asked for starts nothing.
  manager().requestOrderNum(giftPackOffer());
  ASSERT_TRUE(settle());

  const auto orders = mainCalls("10201");
  // Two requests were made but one arrived: while the status is kOrdering, a further request is
  // dropped, not queued.
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].param, kOrderBody);
  const auto paid = payments();
  ASSERT_EQ(paid.size(), 1u);
  // The order number and time come from the reply. The hook arrives as a JSON object but is handed
  // on as a string holding JSON, so {"k":1} becomes "{\"k\":1}" with its quotes escaped.
  EXPECT_EQ(std::get<std::string>(paid[0].args.at(0)),
            R"({"productId":"pack.gift","productName":"Gift","cash":6.0,"coinCount":0,"currencyType":2,)"
            R"("isMonthPlayer":0,"isInsideRecharge":0,"packActivityId":0,"outsideOrederNo":0,"orederNum":"A1",)"
            R"("index":-1,"orderTime":5,"sdkHook":"{\"k\":1}","userId":0,"pUid":"","userLv":0,"userName":"",)"
            R"("serverId":0})");
  // Handed over: a store that never answers blocks nothing.
  EXPECT_EQ(manager().getPayStatus(), RechargeManager::kNoPayment);
  // The refresh event marks the end of a purchase, and handing the order to the store is not yet
  // an end.
  EXPECT_EQ(refreshes_, 0);
  manager().requestOrderNum(giftPackOffer());
  ASSERT_TRUE(settle());
  // The count includes the first order, so 2 means that exactly one new request went out.
  EXPECT_EQ(mainCalls("10201").size(), 2u);
}

TEST_F(RechargeFlowTest, AnOrderReplyWithoutAnOrderEndsThePurchase) {
  struct Case {
    const char* name;
    const char* body;
    const char* expectedToast;  // "fail": the order failure; otherwise this text
  };
  // Only a refusal with its own content shows the server's text. The other rows fall back to the
  // general order failure, including those the server accepted without a usable order number.
  const std::vector<Case> cases = {
      {"empty reply", "", "fail"},
      {"refused by the server", R"({"status":{"flag":2,"content":"no stock"}})", "no stock"},
      {"accepted without an order number", R"({"status":{"flag":0},"data":{"OrdersTime":5}})", "fail"},
      {"accepted with an empty order number", R"({"status":{"flag":0},"data":{"OrdersNum":""}})", "fail"},
      {"not JSON", "<html>", "fail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three seconds let the previous case's toast run out, and clearing the queue removes those
    // still waiting, so the toasts read below belong to this case alone.
    harness_.step(3.0);
    MessageTip::clearTipQueue();
    refreshes_ = 0;
    java_->clearCalls();
    mainServer_.answerBody("10201", c.body);
    manager().requestOrderNum(giftPackOffer());
    ASSERT_TRUE(settle());
    const std::string expected = std::string(c.expectedToast) == "fail" ? text("pay_gen_order_fail") : c.expectedToast;
    EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + expected});
    // Each failure raises the refresh event exactly once and leaves the status free for another
    // purchase.
    EXPECT_EQ(refreshes_, 1);
    EXPECT_TRUE(payments().empty());
    EXPECT_EQ(manager().getPayStatus(), RechargeManager::kNoPayment);
  }
}

TEST_F(RechargeFlowTest, AManagerDroppedWhileOrderingGetsNoReply) {
  mainServer_.answer("10201", R"({"OrdersNum":"A1"})");
  manager().requestOrderNum(giftPackOffer());
  // The request is still on its way when its manager is deleted. The late reply must reach no one:
  // it starts no payment, and it raises no refresh as a failed order would.
  Singleton<RechargeManager>::singletonClearFunc();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(payments().empty());
  EXPECT_EQ(refreshes_, 0);
}

TEST_F(RechargeFlowTest, TheStoreResultEndsThePayment) {
  // Puts the manager into the paying state directly, without an order, so only the store's answer
  // is under test. That answer takes effect in the next frame.
  manager().startPay();
  java_->answerPurchase(1);
  harness_.frame();
  EXPECT_EQ(manager().getPayStatus(), RechargeManager::kNoPayment);
  EXPECT_EQ(refreshes_, 1);
}

TEST_F(RechargeFlowTest, RecordsRoundTripUpToTheirBufferAndRefuseLonger) {
  // 7, 8 and 9 lie around a multiple of eight, 0 is the empty record, and 12288 fills the buffer
  // completely.
  for (size_t length : {0u, 1u, 7u, 8u, 9u, 4095u, 12288u}) {
    SCOPED_TRACE(length);
    std::string record(length, 'r');
    // The repeating alphabet makes a shifted or cut record differ from the original. It also means
    // that a record of eight bytes or more begins with "abcdefgh", the text searched for in the
    // stored value.
    for (size_t i = 0; i < length; ++i) record[i] = static_cast<char>('a' + i % 26);
    ASSERT_TRUE(manager().savePayRecord(record));
    const std::string stored = engine::SettingsStore::getInstance().getStringForKey(RechargeManager::kPayRecordKey);
    if (length > 0) {
      EXPECT_EQ(stored.find("abcdefgh"), std::string::npos) << "kept in the clear";
    }
    EXPECT_EQ(manager().readPayRecord(), record);
  }
  testsupport::LogCapture log;
  ASSERT_TRUE(manager().savePayRecord("kept"));
  // One byte over the limit, 12288 + 1 = 12289, is refused as a whole rather than cut. The earlier
  // record stays readable, and the log names the length, not the content.
  EXPECT_FALSE(manager().savePayRecord(std::string(RechargeManager::kPayRecordBytes + 1, 'x')));
  EXPECT_EQ(manager().readPayRecord(), "kept");
  EXPECT_TRUE(log.contains("12289 bytes"));
  EXPECT_TRUE(manager().savePrePayRecord(std::string(RechargeManager::kPrePayRecordBytes, 'p')));
  EXPECT_FALSE(manager().savePrePayRecord(std::string(RechargeManager::kPrePayRecordBytes + 1, 'p')));
}

// Order number, trade number and receipt have distinct values, so a match in the log tells which
// of them got there.
constexpr const char* kPaidRecord =
    R"({"OrdersNum":"ORD-77","TradeNum":"TRD-88","TokenInfo":{"Receipt":"RCPT-99"}})";

TEST_F(RechargeFlowTest, AConfirmedRecordIsDroppedAndNothingSecretIsLogged) {
  testsupport::LogCapture log;
  mainServer_.answer("10201", R"({"OrdersNum":"A1","OrdersTime":5,"SDKHook":{"sign":"HOOK-55"}})");
  manager().requestOrderNum(giftPackOffer());
  ASSERT_TRUE(settle());
  ASSERT_EQ(payments().size(), 1u);
  // Both records are filled beforehand, because a confirmation has to clear the pre-payment record
  // together with the paid one.
  ASSERT_TRUE(manager().savePrePayRecord(kPaidRecord));
  ASSERT_TRUE(manager().savePayRecord(kPaidRecord));
  mainServer_.answerBody("10202", R"({"status":{"flag":1}})");
  // Sends the kept record to the server unchanged, and the reply then decides whether it is
  // dropped.
  manager().checkLocalPR();
  ASSERT_TRUE(settle());
  ASSERT_EQ(mainCalls("10202").size(), 1u);
  EXPECT_EQ(mainCalls("10202")[0].param, kPaidRecord);
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"N:" + text("tag_shop_success")});
  engine::SettingsStore& settings = engine::SettingsStore::getInstance();
  EXPECT_EQ(settings.getStringForKey(RechargeManager::kPayRecordKey), "");
  EXPECT_EQ(settings.getStringForKey(RechargeManager::kPrePayRecordKey), "");
  // A refused confirmation too, with its step report.
  ASSERT_TRUE(manager().savePayRecord(kPaidRecord));
  mainServer_.answerBody("10202", R"({"status":{"flag":2,"content":"bad"}})");
  manager().checkLocalPR();
  ASSERT_TRUE(settle());
  // The step report carries the order and trade numbers again, so this path gives them another
  // chance to show up in the log.
  ASSERT_EQ(mainCalls("10203").size(), 1u);
  // "A1" and "HOOK-55" come from the order reply, the others from the record. The key name
  // "TokenInfo" is included to catch a record logged whole.
  for (const char* secret : {"A1", "HOOK-55", "ORD-77", "TRD-88", "RCPT-99", "TokenInfo"}) {
    for (const auto& line : log.lines()) {
      EXPECT_EQ(line.message.find(secret), std::string::npos) << secret << " logged: " << line.message;
    }
  }
}

TEST_F(RechargeFlowTest, TheConfirmationKeepsARecordUnlessTheServerRefusesIt) {
  bool hallRunning = true;
  // A static can be used in a lambda without a capture, so the installed function stays plain and
  // still follows hallRunning as each case changes it.
  static bool* running = nullptr;
  running = &hallRunning;
  RechargeManager::installHallSceneTest([] { return *running; });
  struct Case {
    const char* name;
    const char* reply;
    bool withReceipt;
    bool hall;
    bool recordKept;
    std::string expectedToasts;
  };
  // A record is dropped once the server has decided: confirmed, or refused without a double check,
  // even when no toast appears outside the hall. It is kept when the server asks for a double
  // check or when the reply has no readable status, since the payment may still be confirmed
  // later.
  const std::vector<Case> cases = {
      {"confirmed", R"({"status":{"flag":1}})", true, true, false, "N:tag_shop_success"},
      {"refused for a double check", R"({"status":{"flag":2,"content":"later"},"data":{"DoubleCheck":1}})", true,
       true, true, "E:later"},
      {"refused", R"({"status":{"flag":2,"content":"bad"},"data":{}})", true, true, false, "E:bad"},
      {"refused without a receipt", R"({"status":{"flag":2,"content":"bad"}})", false, true, false, "E:bad"},
      {"refused outside the hall", R"({"status":{"flag":2,"content":"bad"}})", true, false, false, ""},
      {"empty reply", "", true, true, true, "E:"},
      {"not JSON", "oops", true, true, true, "E:"},
      {"no status", R"({"data":{}})", true, true, true, "E:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hallRunning = c.hall;
    const std::string record =
        c.withReceipt ? kPaidRecord : std::string(R"({"OrdersNum":"ORD-77","TradeNum":"TRD-88"})");
    // The confirmation's own request goes unanswered here; its reply is the case's.
    mainServer_.answerBody("10202", "");
    // Storing the record is part of this call; the test never saves it itself, and the ASSERT on
    // readPayRecord below makes sure it is there before the reply is handled.
    manager().sendToPHP(record, false, true);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(manager().savePrePayRecord("pre"));
    ASSERT_EQ(manager().readPayRecord(), record);
    harness_.step(3.0);  // the previous case's toast has gone
    MessageTip::clearTipQueue();
    refreshes_ = 0;
    // The server keeps the calls of all cases, so the reports are counted from this point on.
    const size_t steps = mainCalls("10203").size();
    manager().sendToPHPDone(c.reply);
    ASSERT_TRUE(settle());
    EXPECT_EQ(!manager().readPayRecord().empty(), c.recordKept);
    // The pre-payment record shares the fate of the paid one: both go or both stay.
    EXPECT_EQ(engine::SettingsStore::getInstance().getStringForKey(RechargeManager::kPrePayRecordKey).empty(),
              !c.recordKept);
    std::string toasts;
    for (const std::string& toast : testsupport::toastTexts()) toasts += toast;
    std::string expected = c.expectedToasts;
    // The table holds the language key for this row, which is replaced by its text here; the other
    // rows give the server's own words.
    if (expected == "N:tag_shop_success") expected = "N:" + text("tag_shop_success");
    EXPECT_EQ(toasts, expected);
    EXPECT_EQ(refreshes_, 1);
    const auto reports = mainCalls("10203");
    // A confirmed purchase sends no step report, while every other reply in the table sends
    // exactly one.
    if (std::string(c.reply).find("\"flag\":1") != std::string::npos) {
      EXPECT_EQ(reports.size(), steps);
      continue;
    }
    ASSERT_EQ(reports.size(), steps + 1);
    // Compared byte by byte, so the key spellings must stay as they are. The receipt is appended
    // only when the record contains one; without it, the object closes right after the device id.
    EXPECT_EQ(reports.back().param,
              std::string(R"({"OrdersNum":"ORD-77","Step":4,"ProductId":"","Channel":"1001","TradeNum":"TRD-88",)") +
                  R"("UserId":9007199254740993,"PlayerId":7000000001,"ServerId":7,"Cash_Idt":"","Alisa":")" +
                  ClientInfo::instance(true)->getUDID() + "\"" +
                  (c.withReceipt ? R"(,"Paramter":{"Receipt":"RCPT-99"}})" : "}"));
  }
}

}  // namespace
