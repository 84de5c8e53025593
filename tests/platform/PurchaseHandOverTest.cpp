// The purchase hand-over to the Java layer and the results coming back: the
// purchase text, payMoney on the payment object (and nothing without it), the
// payment result ending the payment before its toast, and the share results.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Common/component/MessageTip.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "foundation/LanguageManager.h"
#include "network/Differentplatforms.h"
#include "network/JNICallManager.h"
#include "network/PurchaseNotices.h"
#include "network/_RechargeData.h"
#include "platform/desktop/DesktopJavaLayer.h"
#include "recharge/RechargeManager.h"
#include "support/LogCapture.h"
#include "support/ToastProbe.h"

namespace {

using desktop::DesktopJavaConfig;
using desktop::DesktopJavaLayer;

// The sample record behind kPurchaseText. The quotes in productName and sdkHook make the writer
// escape them. currencyType, isInsideRecharge, packActivityId and outsideOrederNo are left unset,
// so the expected text also pins their defaults: 1, 0, 0 and 0.
_RechargeData purchase() {
  _RechargeData data;
  data.productId = "diamond.60";
  data.productName = "Pack \"60\"";
  data.cash = 6.0f;
  data.coinCount = 60;
  data.isMonthPlayer = 1;
  data.orederNum = "ORD-20260101-0042";
  data.index = 2;
  data.orderTime = 1767225600;
  data.sdkHook = R"({"sign":"c2VjcmV0"})";
  // 2^53 + 1, the first whole number a double can't hold: a writer that passed it through a double
  // would print 9007199254740992 and fail the comparison.
  data.userId = 9007199254740993LL;
  data.pUid = "u-1";
  data.userLv = 2500;
  data.userName = "Lee";
  data.serverId = 7;
  return data;
}

// Compared as a whole string, so member order, spacing and number format all count: cash must read
// 6.0, not 6. sdkHook stays a string with escaped quotes and does not become a nested object.
const char* const kPurchaseText =
    R"({"productId":"diamond.60","productName":"Pack \"60\"","cash":6.0,"coinCount":60,"currencyType":1,)"
    R"("isMonthPlayer":1,"isInsideRecharge":0,"packActivityId":0,"outsideOrederNo":0,)"
    R"("orederNum":"ORD-20260101-0042","index":2,"orderTime":1767225600,"sdkHook":"{\"sign\":\"c2VjcmV0\"}",)"
    R"("userId":9007199254740993,"pUid":"u-1","userLv":2500,"userName":"Lee","serverId":7})";

class PurchaseHandOverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->reset();
    clearNativeSide();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    nextFrame();
    // One "key,text," entry per line. Result code 5 has no entry here, which the payment test
    // relies on for its empty toast.
    LanguageManager::instance(true)->loadPackText(
        "Rechange_code-1,cancelled,\nRechange_code0,failed,\nRechange_code1,paid,\n"
        "WeiXinShareResult_0,shared,\nWeiXinShareResult_-2,share cancelled,\n");
    RechargeManager::installAsPurchaseNotices();
    // The bridge is given the address of a fixture member, so TearDown takes it out again before
    // java_ is destroyed.
    JavaBridge::install(&java_);
    // Each result notice as it happens: the mall's refresh and the toasts queued so far.
    listener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        RechargeManager::kMallRefreshEvent,
        [this](engine::CustomEvent*) { seen_.push_back("refresh after " + std::to_string(toasts().size()) + " toasts"); });
    for (const char* name : {Differentplatforms::kShareSuccessEvent, Differentplatforms::kShareFailEvent}) {
      engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
          name, [this, name](engine::CustomEvent*) { seen_.push_back(name); }, nullptr);
    }
  }
  // The bridge and the notices are uninstalled first, while the singletons and java_ still exist.
  void TearDown() override {
    JavaBridge::install(nullptr);
    PurchaseNotices::install(nullptr);
    clearNativeSide();
    engine::Director::getInstance()->reset();
  }

  // Called before and after a test, so that no singleton state passes from one to the next.
  // m_jobjectMap is static and needs its own clear: a payment object left in it would defeat the
  // check that a purchase without one goes nowhere.
  static void clearNativeSide() {
    Singleton<JNICallManager>::singletonClearFunc();
    Singleton<Differentplatforms>::singletonClearFunc();
    Singleton<RechargeManager>::singletonClearFunc();
    Singleton<MessageTip>::singletonClearFunc();
    Singleton<LanguageManager>::singletonClearFunc();
    JNICallManager::m_jobjectMap.clear();
  }
  static void nextFrame() { engine::Director::getInstance()->step(1.0f / 50.0f); }
  static Differentplatforms& platforms() { return *Singleton<Differentplatforms>::instance(true); }
  // "E:text" or "N:text" of the toast shown and the queued ones.
  static std::vector<std::string> toasts() { return testsupport::toastTexts(); }

  // Constructed but not started: a test that needs the Java objects handed over calls start()
  // itself.
  DesktopJavaLayer java_{DesktopJavaConfig()};
  engine::EventListenerCustom* listener_ = nullptr;
  // Notices in order of arrival; the refresh entry carries the toast count at that moment, which
  // makes the order of refresh and toast testable.
  std::vector<std::string> seen_;
};

TEST_F(PurchaseHandOverTest, ThePurchaseTextHasEveryMemberInOrder) {
  EXPECT_EQ(purchase().toString(), kPurchaseText);
  // A new record: empty texts, currency type 1, index -1; flags written as 0 or 1.
  _RechargeData blank;
  // Any nonzero value counts as set: 7 must come out as 1.
  blank.isMonthPlayer = 7;
  blank.isInsideRecharge = true;
  blank.cash = 6.5f;
  EXPECT_EQ(blank.toString(),
            R"({"productId":"","productName":"","cash":6.5,"coinCount":0,"currencyType":1,"isMonthPlayer":1,)"
            R"("isInsideRecharge":1,"packActivityId":0,"outsideOrederNo":0,"orederNum":"","index":-1,"orderTime":0,)"
            R"("sdkHook":"","userId":0,"pUid":"","userLv":0,"userName":"","serverId":0})");
}

TEST_F(PurchaseHandOverTest, ThePaymentObjectReceivesExactlyThatTextAndTheLogNeverDoes) {
  // Opened before the first request, so the search for private values at the end covers both the
  // refused purchase and the delivered one.
  testsupport::LogCapture log;
  platforms().toRequestRecharge(purchase());
  EXPECT_TRUE(java_.callsOf("payMoney").empty()) << "Java has not handed the payment object over yet";
  EXPECT_TRUE(log.contains("no payment object from the Java layer"));

  java_.start();
  nextFrame();
  platforms().toRequestRecharge(purchase());
  const auto calls = java_.callsOf("payMoney");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].className, DesktopJavaLayer::kBaseSDKRealizationClass);
  EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;)V");
  ASSERT_EQ(calls[0].args.size(), 1u);
  EXPECT_EQ(std::get<std::string>(calls[0].args[0]), kPurchaseText);
  // The order number and the signature inside sdkHook stand for the purchase's private parts;
  // neither may appear in any captured line.
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.message.find("ORD-20260101-0042"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("c2VjcmV0"), std::string::npos) << line.message;
  }
}

TEST_F(PurchaseHandOverTest, APaymentResultFromAnyThreadEndsThePaymentThenShowsItsToast) {
  struct ResultCase {
    int code;
    const char* toast;
  };
  // Code 5 has no text in the loaded pack, so it gives a normal toast with nothing after "N:".
  const ResultCase cases[] = {{1, "N:paid"}, {0, "E:failed"}, {-1, "E:cancelled"}, {5, "N:"}};
  for (const ResultCase& row : cases) {
    SCOPED_TRACE(row.code);
    // Without this the previous row's toast would still be counted, and the refresh would not
    // report 0 toasts.
    MessageTip::instance(true)->clearCurTip();  // the last row's toast leaves the scene
    Singleton<MessageTip>::singletonClearFunc();
    seen_.clear();
    std::thread activity([this, &row] { java_.answerPurchase(row.code); });
    // Joined before seen_ is read: the call has then fully returned, so an empty list shows that
    // it delivered nothing itself, and the two threads never touch seen_ at once.
    activity.join();
    EXPECT_TRUE(seen_.empty()) << "delivered on the main thread, in the next frame";
    nextFrame();
    // A count of 0 here with one toast below proves the order within the frame: the refresh ran
    // before the toast was queued.
    EXPECT_EQ(seen_, std::vector<std::string>{"refresh after 0 toasts"});
    EXPECT_EQ(toasts(), std::vector<std::string>{row.toast});
    EXPECT_EQ(RechargeManager::instance(true)->getPayStatus(), RechargeManager::kNoPayment);
  }
}

TEST_F(PurchaseHandOverTest, ShareResultsGiveTheirToastsAndEvents) {
  java_.answerShare(0);
  nextFrame();
  EXPECT_EQ(toasts(), (std::vector<std::string>{"N:shared"}));
  java_.answerShare(-2);
  nextFrame();
  // seen_ is not cleared between the two answers, so it holds both events, success first.
  EXPECT_EQ(seen_, (std::vector<std::string>{Differentplatforms::kShareSuccessEvent,
                                             Differentplatforms::kShareFailEvent}));
  EXPECT_EQ(toasts(), (std::vector<std::string>{"E:share cancelled"})) << "an error toast replaces the other";
}

}  // namespace
