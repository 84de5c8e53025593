// Arbitrary text as the mall's replies: the goods list ("10901"), the item
// shop ("10902") and an exchange code ("11204"). Nothing crashes, and what
// was read stays consistent: the goods and packs read are reachable by their
// ids, the item shop's count-down ends and stays ended, and an exchange body
// built from the text reads back as the same code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "info/RechargeInfo.h"
#include "ui/Panels/hallUI/HallMallUI/MallReplies.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Singleton<RechargeInfo>::singletonClearFunc();
  RechargeInfo& offers = *RechargeInfo::instance(true);
  const mallreplies::GoodsList goods = mallreplies::readGoodsList(text, offers);
  if ((goods.hasPacks || goods.hasShop) && !goods.hasData) abort();
  for (int16_t index = 0; const RechargeInfo::RechargeItemInfo* record = offers.getGoodsItemInfoByIndex(index);
       ++index) {
    if (offers.getGoodsItemInfoByItemId(record->rewardId) == nullptr) abort();
  }
  for (int16_t index = 0; const RechargeInfo::RechargeItemInfo* pack = offers.getGiftPackageInfoByIndex(index);
       ++index) {
    if (offers.getGiftPackageInfoByActivityId(pack->level) == nullptr) abort();
  }
  mallreplies::readShopItems(text, offers);
  // The end count-down: a bounded number of steps ends any stored time of a day or less.
  if (offers.getItemEndTime() > 0 && offers.getItemEndTime() <= 86400) {
    bool ended = false;
    for (int tick = 0; tick < 86402 && !ended; ++tick) ended = offers.countDownItemEndTime(1.02f);
    if (!ended || !offers.countDownItemEndTime(1.0f) || offers.getItemEndTime() != 0) abort();
  }
  mallreplies::readExchange(text);
  const std::string body = mallreplies::exchangeBody(text);
  rapidjson::Document written;
  // Bytes that are not UTF-8 may be written as they come; a body that reads back gives the code.
  if (engine::JsonReader::parse(body, written) && written.IsObject() && written.HasMember("C") &&
      written["C"].IsString() && text.find('\0') == std::string::npos &&
      std::string(written["C"].GetString(), written["C"].GetStringLength()) != text) {
    abort();
  }
  return 0;
}
