#pragma once
// What the Java bridge tells the purchase flow above it: the channel's payment
// has ended (whatever its result). The purchase flow installs its answer at
// start-up (RechargeManager::installAsPurchaseNotices); until then nothing
// happens, which is what a headless run needs.
//
// Main thread only.
class PurchaseNotices {
 public:
  virtual ~PurchaseNotices() = default;

  // The pending payment is over: back to no payment in progress.
  virtual void endPay() {}

  // The installed answers, or the defaults when none are installed.
  static PurchaseNotices& current();
  // Installs `notices` (not owned); null restores the defaults.
  static void install(PurchaseNotices* notices);
};
