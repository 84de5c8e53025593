#pragma once
// The native side of a purchase paid with real money: asks the main server
// for an order ("10201"), hands the order to the channel's store through the
// Java bridge, keeps the pay state, and carries the receipt confirmation
// ("10202", "10203") backed by the purchase records of the settings store.
//
// The store's payment and the crediting of the diamonds happen outside this
// system; nothing here decides that a payment succeeded. Order numbers, trade
// numbers, receipts, the channel's hook and the record texts are secrets of
// the purchase: they are never written to the log.
//
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "foundation/Singleton.h"
#include "network/_RechargeData.h"
#include "info/RechargeInfo.h"

// The string values a notice of the store brings to `RechargeManager::onNotify`.
class RechargeNotice : public engine::Object {
 public:
  static RechargeNotice* create(std::map<std::string, std::string> values);
  const std::map<std::string, std::string>& values() const { return values_; }

 private:
  std::map<std::string, std::string> values_;
};

class RechargeManager : public Singleton<RechargeManager>, public engine::Object {
 public:
  // Steps of a store purchase reported with "10203".
  enum AppleIAPPurchaseResponeStatus : int32_t {
    AppleIAPPurchaseStarted = 1,
    AppleIAPPurchasePaid = 2,
    AppleIAPPurchaseVerified = 3,
    AppleIAPPurchaseVerifyFailed = 4,
  };

  // Announced without data when a payment ends, so the mall refreshes its lists.
  static constexpr const char* kMallRefreshEvent = "event_update_HallMallUI_refresh_list";
  static constexpr const char* kOrderRequest = "10201";
  static constexpr const char* kReceiptRequest = "10202";
  static constexpr const char* kStepRequest = "10203";
  // Settings-store keys of the kept records and their buffer sizes.
  static constexpr const char* kPayRecordKey = "wjthprinfo";
  static constexpr const char* kPrePayRecordKey = "wjthprrinfo";
  static constexpr size_t kPayRecordBytes = 12288;
  static constexpr size_t kPrePayRecordBytes = 4096;
  // The settings-store text sent as "Cash_Idt".
  static constexpr const char* kLocalCashKey = "APPIOS_LOCAL";
  static constexpr int32_t kNoPayment = 0;
  static constexpr int32_t kOrdering = 1;

  RechargeManager();
  ~RechargeManager() override;

  // Starts a purchase of the offer; ignored while an order is being asked for.
  void requestOrderNum(const RechargeInfo::RechargeItemInfo& offer);
  // Keeps the record as the current purchase and asks the main server for its order.
  void showAndBuyProduct(const _RechargeData& record);
  // The order reply: a non-empty order number goes to the store, anything
  // else ends the purchase.
  void getOrder(const std::string& reply);

  // The pay state: kOrdering while an order request is pending, else kNoPayment.
  int32_t getPayStatus() const { return payStatus_; }
  // Marks an order request pending (a second touch meanwhile is ignored).
  void startPay();
  // Back to no payment in progress; announces kMallRefreshEvent.
  void endPay();
  // Hooks kept for the store's own callers; they change nothing.
  void purgeData() {}
  void setChrysanthemnm(bool) {}
  void sendStatusToPHPDone(const std::string&) {}

  // Receipt confirmation. Nothing in the game starts it yet.
  // Reads the kept pay record and sends it for confirmation.
  void checkLocalPR();
  // Sends the purchase text for confirmation ("10202"); a text not from the
  // record is kept as the pay record first.
  void sendToPHP(const std::string& json, bool fromRecord, bool quiet);
  void sendToPHPDone(const std::string& reply);
  void sendPurchasingStatusToServer(AppleIAPPurchaseResponeStatus step);
  // False (logged with the length only) for a text longer than its buffer:
  // nothing is stored then.
  bool savePrePayRecord(const std::string& text);
  bool savePayRecord(const std::string& text);
  // Empties both kept records, whatever the order number.
  void removePayRecord(const std::string& orderNumber);
  // A store notice whose "flag" is 1 or 2 ends the purchase and drops the records.
  void onNotify(engine::Object* object);

  // The kept pay record's text ("" when there is none or it cannot be read).
  std::string readPayRecord() const;

  // Tells whether the hall scene is the running one (the error toast of a
  // refused receipt shows only there); installed by the game's installation.
  using HallSceneTest = bool (*)();
  static void installHallSceneTest(HallSceneTest test);

  // Makes this flow the answer to the Java bridge's purchase notices; once, at start-up.
  static void installAsPurchaseNotices();

 private:
  // Ends a pending order request that got no usable reply.
  void failOrder(bool toast);

  int32_t payStatus_ = kNoPayment;
  std::string productId_;
  float cash_ = 0.0f;
  std::string orderNumber_;
  std::string orderNumberCopy_;
  std::string tradeNumber_;
  std::string receipt_;
  _RechargeData current_;
  // True from the order request until its reply has been handled.
  bool orderPending_ = false;
  // Expires with the manager, so a request's end never reaches a dropped one.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
