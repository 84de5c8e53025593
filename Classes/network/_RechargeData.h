#pragma once
// A purchase as handed to the channel's payment in the Java layer: the offer,
// the order the main server gave for it and the account. Its JSON text holds
// the order number and the channel's hook: it is never logged.
#include <cstdint>
#include <string>

struct _RechargeData {
  std::string productId;
  std::string productName;
  float cash = 0.0f;
  int32_t coinCount = 0;
  int16_t currencyType = 1;
  uint8_t isMonthPlayer = 0;
  bool isInsideRecharge = false;
  int32_t packActivityId = 0;
  int32_t outsideOrederNo = 0;
  std::string orederNum;
  int32_t index = -1;
  int32_t orderTime = 0;
  std::string sdkHook;
  int64_t userId = 0;
  std::string pUid;
  int32_t userLv = 0;
  std::string userName;
  int32_t serverId = 0;

  // One compact JSON object of the fields, in field order under their own
  // names; the price as a double ("cash":6.0), the two flags as 0 or 1.
  std::string toString() const;
};
