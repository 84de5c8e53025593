// Arbitrary text as the main server's purchase replies: the order reply and
// the receipt confirmation's reply. Nothing crashes, and what is read keeps
// its form: an order hook is JSON text, an outcome one of the four.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "recharge/RechargeReplies.h"
#include "support/WithinBound.h"

#include <rapidjson/document.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const OrderReply order = readOrderReply(text);
  if (!order.unreadable) {
    rapidjson::Document hook;
    if (!engine::JsonReader::parse(order.sdkHook, hook)) std::abort();
  }
  const ReceiptReply receipt = readReceiptReply(text);
  if (receipt.outcome < ReceiptReply::Confirmed || receipt.outcome > ReceiptReply::Unanswered) std::abort();
  fuzzsupport::requireWithin(receipt.content, kStatusTextBound);
  return 0;
}
