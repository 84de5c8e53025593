#include "recharge/RechargeManager.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "network/PurchaseNotices.h"

namespace {

// A payment's end reaches the purchase flow, created on first use.
class RechargePurchaseNotices final : public PurchaseNotices {
 public:
  void endPay() override { RechargeManager::instance(true)->endPay(); }
};

}  // namespace

void RechargeManager::endPay() {
  payStatus_ = kNoPayment;
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kMallRefreshEvent);
}

void RechargeManager::installAsPurchaseNotices() {
  static RechargePurchaseNotices notices;
  PurchaseNotices::install(&notices);
}
