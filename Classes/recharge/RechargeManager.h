#pragma once
// The native side of a purchase paid with real money. For now it keeps the
// pay state and ends a payment; the order flow comes with the mall.
//
// Main thread only.
#include <cstdint>

#include "engine/base/Object.h"
#include "foundation/Singleton.h"

class RechargeManager : public Singleton<RechargeManager>, public engine::Object {
 public:
  // Announced without data when a payment ends, so the mall refreshes its lists.
  static constexpr const char* kMallRefreshEvent = "event_update_HallMallUI_refresh_list";
  static constexpr int32_t kNoPayment = 0;

  RechargeManager() = default;
  ~RechargeManager() override = default;

  // The pay state: kNoPayment while no payment is in progress.
  int32_t getPayStatus() const { return payStatus_; }
  // Back to no payment in progress; announces kMallRefreshEvent.
  void endPay();

  // Makes this flow the answer to the Java bridge's purchase notices; once, at start-up.
  static void installAsPurchaseNotices();

 private:
  int32_t payStatus_ = kNoPayment;
};
