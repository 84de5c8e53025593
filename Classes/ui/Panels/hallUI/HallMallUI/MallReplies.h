#pragma once
// The mall's reply readers and request bodies: the goods list ("10901": gift
// packs and the item shop), the item shop alone ("10902") and an exchange
// code ("11204"). Replies come from the game server: anything that is not the
// expected shape changes nothing and reads as "absent".
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CommonAwardInfo.h"

class RechargeInfo;

namespace mallreplies {

// What a goods-list reply carried into the catalogue.
struct GoodsList {
  bool hasData = false;     // "data" was an object
  bool hasPacks = false;    // "Pack" refilled the gift packs
  bool hasShop = false;     // "LItem" was read
  bool hasGoods = false;    // "LItem"."L" refilled the goods
  bool hasEndTime = false;  // "LItem"."LT" set the item end time
};

// "10901": "Pack" (an array) refills the gift packs; "LItem" as readShopItems.
GoodsList readGoodsList(const std::string& text, RechargeInfo& offers);
// "10902": only "LItem": "LI" the purchases left (16 bits), "L" the goods or,
// without it, "MinOP" the rank that opens the shop (0 when absent too), "LT"
// the item end time as given.
GoodsList readShopItems(const std::string& text, RechargeInfo& offers);

// "11204" accepted: "data" an object gives its awards ("A"; none when absent
// or not an array, the same as an empty list).
struct Exchange {
  bool hasData = false;
  std::vector<CommonAwardInfo> awards;
};
Exchange readExchange(const std::string& text);

// {"C": code} written by the JSON writer (quotes, backslashes and control
// characters escaped).
std::string exchangeBody(const std::string& code);
// {"<key>": value}: the integer bodies of "10903" ("LV"), "10904" ("IID") and "10905" ("AId").
std::string intBody(const char* key, int32_t value);

}  // namespace mallreplies
