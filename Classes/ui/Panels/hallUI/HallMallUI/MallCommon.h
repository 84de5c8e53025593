#pragma once
// What the mall's pages share around a purchase: the texts and toasts, the
// buy-item box for what an offer gives, the sound and toast of an accepted
// purchase, the sizes of the catalogue's lists and an offer's whole price.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Common/_MsgData.h"

namespace mall {

std::string text(const char* key);
// An offer's price as the whole number it is shown, boxed and compared as:
// truncated, held to the 32-bit range (a float from a price near its top
// rounds past it), 0 for a price that is not a number.
int32_t wholePrice(float price);
void errorToast(const std::string& text);
// The buy-item box (type 3): the title "buyItemTitle", what is bought, the
// price as a whole number in its currency, an optional second text.
void showBuyBox(std::vector<_MsgAward> awards, int32_t coin, float price, std::string content,
                std::function<void()> confirm);
// "buySuccess" and the toast "common_purchaseSuccessful".
void purchaseSucceeded();
// How many gift packs and shop goods the catalogue holds.
int16_t giftPackCount();
int16_t goodsCount();

}  // namespace mall
