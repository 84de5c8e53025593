/*
 * Gives the mall's pages one shared way to fetch texts, show toasts, open the buy box and count
 * catalogue entries. The functions keep no state of their own; they pass through to the language,
 * message, sound and catalogue singletons.
 */
#include "ui/Panels/hallUI/HallMallUI/MallCommon.h"

#include <cstdint>
#include <utility>

#include "Common/PopUpViewManager.h"
#include "Common/component/MessageTip.h"
#include "foundation/LanguageManager.h"
#include "foundation/LogicMath.h"
#include "info/RechargeInfo.h"
#include "network/SoundManager.h"

namespace mall {

namespace {

constexpr int kToastOrder = 1;
constexpr float kToastSeconds = 2.0f;
constexpr int16_t kBuyBoxType = 3;

}  // namespace

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

int32_t wholePrice(float price) { return logicmath::toInt(price); }

void errorToast(const std::string& text) { MessageTip::addShowErrorTip(text.c_str(), kToastOrder, kToastSeconds); }

void showBuyBox(std::vector<_MsgAward> awards, int32_t coin, float price, std::string content,
                std::function<void()> confirm) {
  _MsgData data;
  data.msgType = kBuyBoxType;
  data.title = text("buyItemTitle");
  data.awards = std::move(awards);
  data.coinId = coin;
  // Prices are floats in the catalogue but whole in the box: 99.9 is shown as 99.
  data.price = wholePrice(price);
  data.content = std::move(content);
  // Only stored here; the purchase goes on when the box calls it.
  data.okCallback = std::move(confirm);
  PopUpViewManager::showMessage(data);
}

void purchaseSucceeded() {
  SoundManager::instance(true)->playSystemSound("buySuccess", kSoundTypeHallEffect, 0, false);
  MessageTip::addShowNormalTip(text("common_purchaseSuccessful").c_str(), kToastOrder, kToastSeconds);
}

int16_t giftPackCount() {
  const RechargeInfo* offers = RechargeInfo::instance(true);
  // Counts by probing indices from 0 until the catalogue returns null: with three packs, 0 to 2
  // succeed, 3 fails and the result is 3.
  int16_t count = 0;
  while (offers->getGiftPackageInfoByIndex(count)) ++count;
  return count;
}

int16_t goodsCount() {
  const RechargeInfo* offers = RechargeInfo::instance(true);
  int16_t count = 0;
  while (offers->getGoodsItemInfoByIndex(count)) ++count;
  return count;
}

}  // namespace mall
