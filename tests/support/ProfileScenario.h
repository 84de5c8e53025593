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
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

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

// One owned title: a system id, or a custom id (-99 to 99) with its text and number.
struct Title {
  int32_t id = 0;
  std::string name;
  int32_t pd = 0;
};

// The text member of a request's PARAM text; false when it has none.
inline bool paramText(const std::string& param, const char* name, std::string& value) {
  rapidjson::Document document;
  document.Parse(param.c_str(), param.size());
  if (document.HasParseError() || !document.IsObject()) return false;
  const auto member = document.FindMember(name);
  if (member == document.MemberEnd() || !member->value.IsString()) return false;
  value.assign(member->value.GetString(), member->value.GetStringLength());
  return true;
}

inline std::string quoted(const std::string& text) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
  return buffer.GetString();
}

// Answers "10201" and "10209" to "10211" from the owned `titles`.
inline void answerTitlesAndName(GameServerResponder& game, std::vector<Title> titles) {
  struct State {
    std::mutex mutex;
    std::vector<Title> titles;
    int32_t nextPd = 1;
  };
  auto state = std::make_shared<State>();
  for (const Title& title : titles) state->nextPd = std::max(state->nextPd, title.pd + 1);
  state->titles = std::move(titles);
  const std::string accepted = R"({"status":{"flag":0},"data":{}})";
  game.answerWith("10209", [state](const std::string&) {
    std::lock_guard<std::mutex> lock(state->mutex);
    std::string list;
    for (const Title& title : state->titles) {
      if (!list.empty()) list += ",";
      list += R"({"ID":)" + std::to_string(title.id) + R"(,"N":)" + quoted(title.name) + R"(,"PD":)" +
              std::to_string(title.pd) + "}";
    }
    return R"({"status":{"flag":0},"data":{"TL":[)" + list + "]}}";
  });
  game.answer("10210", "{}");
  game.answerWith("10211", [state](const std::string& param) {
    std::lock_guard<std::mutex> lock(state->mutex);
    std::string name;
    if (!paramText(param, "N", name) || name.empty()) return refusal("Bad title");
    int32_t custom = 0;
    for (const Title& title : state->titles) custom += title.id >= -99 && title.id <= 99 ? 1 : 0;
    const int32_t pd = state->nextPd++;
    state->titles.push_back({custom + 1, name, pd});
    return R"({"status":{"flag":0},"data":{"PD":)" + std::to_string(pd) + "}}";
  });
  game.answerWith("10201", [accepted](const std::string& param) {
    std::string name;
    if (!paramText(param, "NN", name) || name.empty()) return refusal("Bad name");
    return accepted;
  });
}

}  // namespace testsupport::profile
