#pragma once
// The readers of the main server's purchase replies, apart from what the
// purchase flow does with them: the order reply ("10201") and the receipt
// confirmation's reply ("10202"). Any text is read safely (the engine's
// nesting-limited JSON reader); members that are absent or of another kind
// read as empty.
#include <cstdint>
#include <string>

struct OrderReply {
  // Not a JSON object.
  bool unreadable = false;
  // Status flag 2: the server refused the order.
  bool refused = false;
  // "data"."OrdersNum"; empty when absent.
  std::string orderNumber;
  // "data"."OrdersTime"; 0 when absent.
  int32_t orderTime = 0;
  // "data"."SDKHook" as compact JSON text; "{}" when absent.
  std::string sdkHook = "{}";
};

struct ReceiptReply {
  enum Outcome {
    // "status"."flag" 1.
    Confirmed,
    // Any other flag: the record goes, unless the server asks for a double check.
    Refused,
    // Another flag with "DoubleCheck" in a "data" object: the record stays.
    RefusedForDoubleCheck,
    // Empty, not JSON or without "status": nothing said, the record stays.
    Unanswered,
  };
  Outcome outcome = Unanswered;
  // "status"."content"; empty when absent.
  std::string content;
};

OrderReply readOrderReply(const std::string& text);
ReceiptReply readReceiptReply(const std::string& text);
