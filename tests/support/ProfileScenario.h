#pragma once
// The player profile's side of the loopback game server, as the screen tests
// and tools/hallservers answer it: the heads and head frames the player owns
// ("10206"), wearing one ("10205" {"PTO"}, "10208" {"PTF"}) and buying one
// ("10204" {"PTO"}, "10207" {"PTF"}). The server keeps what is owned and the
// diamonds, gold and crystal: a purchase of something owned already, or one
// the player cannot pay, is refused with status flag 2; an accepted purchase
// carries the new amounts in "status"."coin". Wearing something not owned is
// refused too.
// Header only: the tools that build without the tests use it too.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include <rapidjson/document.h>

#include "support/GameServerResponder.h"

namespace testsupport::profile {

// A price: the coin type (1 diamonds, 2 crystal, other gold) and the amount.
struct Price {
  int32_t coin = 0;
  int32_t amount = 0;
};

struct Holdings {
  std::set<int32_t> heads{1};
  std::set<int32_t> frames{1};
  std::map<int32_t, Price> headPrices;
  std::map<int32_t, Price> framePrices;
  int32_t diamonds = 0;
  int32_t crystal = 0;
  int32_t gold = 0;
};

// The integer member of a request's PARAM text; false when it has none.
inline bool paramInt(const std::string& param, const char* name, int32_t& value) {
  rapidjson::Document document;
  document.Parse(param.c_str(), param.size());
  if (document.HasParseError() || !document.IsObject()) return false;
  const auto member = document.FindMember(name);
  if (member == document.MemberEnd() || !member->value.IsInt()) return false;
  value = member->value.GetInt();
  return true;
}

inline std::string refusal(const char* why) {
  return std::string(R"({"status":{"flag":2,"content":")") + why + R"("},"data":{}})";
}

inline std::string idList(const std::set<int32_t>& ids) {
  std::string text = "[";
  for (int32_t id : ids) text += (text.size() > 1 ? "," : "") + std::to_string(id);
  return text + "]";
}

// Answers "10204" to "10208" from `start`.
inline void answerHeads(GameServerResponder& game, Holdings start) {
  struct State {
    std::mutex mutex;
    Holdings held;
  };
  auto state = std::make_shared<State>();
  state->held = std::move(start);
  game.answerWith("10206", [state](const std::string&) {
    std::lock_guard<std::mutex> lock(state->mutex);
    return R"({"status":{"flag":0},"data":{"Photo":)" + idList(state->held.heads) + R"(,"Frame":)" +
           idList(state->held.frames) + "}}";
  });
  auto wear = [state](const char* key, bool frame) {
    return [state, key, frame](const std::string& param) {
      std::lock_guard<std::mutex> lock(state->mutex);
      int32_t id = 0;
      const std::set<int32_t>& owned = frame ? state->held.frames : state->held.heads;
      if (!paramInt(param, key, id) || !owned.count(id)) return refusal("Not owned");
      return std::string(R"({"status":{"flag":0},"data":{}})");
    };
  };
  game.answerWith("10205", wear("PTO", false));
  game.answerWith("10208", wear("PTF", true));
  auto buy = [state](const char* key, bool frame) {
    return [state, key, frame](const std::string& param) {
      std::lock_guard<std::mutex> lock(state->mutex);
      Holdings& held = state->held;
      int32_t id = 0;
      if (!paramInt(param, key, id)) return refusal("Bad request");
      std::set<int32_t>& owned = frame ? held.frames : held.heads;
      if (owned.count(id)) return refusal("Owned already");
      const std::map<int32_t, Price>& prices = frame ? held.framePrices : held.headPrices;
      const auto price = prices.find(id);
      if (price == prices.end() && !frame) return refusal("Not on sale");
      const Price cost = price == prices.end() ? Price{} : price->second;
      int32_t& purse = cost.coin == 1 ? held.diamonds : cost.coin == 2 ? held.crystal : held.gold;
      if (purse < cost.amount) return refusal("Not enough");
      purse -= cost.amount;
      owned.insert(id);
      return R"({"status":{"flag":0,"coin":{"1":)" + std::to_string(held.diamonds) + R"(,"2":)" +
             std::to_string(held.crystal) + R"(,"3":)" + std::to_string(held.gold) + R"(}},"data":{}})";
    };
  };
  game.answerWith("10204", buy("PTO", false));
  game.answerWith("10207", buy("PTF", true));
}

}  // namespace testsupport::profile
