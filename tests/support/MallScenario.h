#pragma once
// The mall's side of the loopback game server: the goods list, the item
// shop, the gold, item and gift-pack purchases and an exchange code, as the
// screen tests and tools/hallservers answer them. A gold purchase's reply
// carries the player's new currencies in "status"."coin", as the game server
// sends them with every reply that changes them.
// Header only: the tools that build without the tests use it too.
#include <string>

#include "support/GameServerResponder.h"

namespace testsupport::mall {

// "10901": one diamond gift pack (activity 5, an hour left) and one shop item.
constexpr const char* kGoodsList =
    R"({"Pack":[{"PT":0,"TT":"pack","AId":5,"GC":100,"LT":3600,"ST":1,"Att":[{"T":2,"ID":30001,"N":1}],"CL":1}],)"
    R"("LItem":{"LI":3,"L":[{"CN":50,"IN":1,"CT":1,"IID":30001,"HB":0}],"LT":600}})";
// "10902": the item shop now.
constexpr const char* kShopItems = R"({"LItem":{"LI":3,"L":[{"CN":50,"IN":1,"CT":1,"IID":30001,"HB":0}],"LT":600}})";
// "11204": one hundred diamonds.
constexpr const char* kExchangeAwards = R"({"A":[{"T":1,"ID":1,"N":100}]})";

// The whole reply of an accepted purchase that leaves the player these amounts.
inline std::string purchaseReply(int diamonds, int crystal, int gold) {
  return R"({"status":{"flag":0,"coin":{"1":)" + std::to_string(diamonds) + R"(,"2":)" + std::to_string(crystal) +
         R"(,"3":)" + std::to_string(gold) + R"(}},"data":{}})";
}

// Every mall request answered; a gold purchase ("10903") leaves the player
// `diamonds`, `crystal` and `gold`.
inline void answerMall(GameServerResponder& game, int diamonds, int crystal, int gold) {
  game.answer("10901", kGoodsList);
  game.answer("10902", kShopItems);
  game.answerBody("10903", purchaseReply(diamonds, crystal, gold));
  game.answer("10904", "{}");
  game.answer("10905", "{}");
  game.answer("11204", kExchangeAwards);
}

}  // namespace testsupport::mall
