#pragma once
// The alliance's soldier-item exchange on the loopback message, game and
// alliance-chat servers: the members' items, their open exchange requests
// and the broadcasts they cause. "1901" opens a request for the calling
// member and broadcasts it on the alliance socket as a Type 5 exchange
// message; "1902" hands the items over and broadcasts the request's end as
// Type 6, or refuses (status flag 2) with "data"."TID" the trade id when the
// request is gone, 0 for any other reason (the poster agreeing to their own
// request, the wanted item not held); "10601" pages the caller's items; the
// alliance chat's history (10204) replays the open requests.
//
// The caller of an HTTP request is the member set with `signIn` (one client
// at a time in a process). State is guarded: the HTTP handlers run on the
// server's threads.
// Header only: the tools that build without the tests use it too.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "support/GameServerResponder.h"
#include "support/LoopbackGameServer.h"

namespace testsupport::exchange {

struct Member {
  int64_t playerId = 0;
  std::string name;
  std::map<int32_t, int32_t> items;  // item id → count
};

struct Request {
  int32_t tradeId = 0;
  int64_t poster = 0;
  std::string name;
  int32_t offered = 0;
  int32_t wanted = 0;
  int32_t endTime = 0;
};

// The Type 5 text of an open request.
inline std::string openMessage(const Request& request) {
  return R"({"Type":5,"Data":{"TradeId":)" + std::to_string(request.tradeId) + R"(,"EndTime":)" +
         std::to_string(request.endTime) + R"(,"AppItemId":)" + std::to_string(request.offered) +
         R"(,"AccItemId":)" + std::to_string(request.wanted) + R"(,"Name":")" + request.name +
         R"(","PlayerId":")" + std::to_string(request.poster) + R"("}})";
}

// The Type 6 text of a request that ended.
inline std::string closedMessage(int32_t tradeId) {
  return R"({"Type":6,"Data":{"TradeId":)" + std::to_string(tradeId) + "}}";
}

// The "data" of a "10601" page of `perPage` (from page 1) over the items held (count above 0).
inline std::string itemsPage(const std::map<int32_t, int32_t>& items, int32_t page, int32_t perPage) {
  std::string list;
  int32_t index = 0;
  for (const auto& [id, count] : items) {
    if (count < 1) continue;
    if (index >= (page - 1) * perPage && index < page * perPage) {
      list += (list.empty() ? "" : ",") + std::string(R"({"ID":)") + std::to_string(id) + R"(,"N":)" +
              std::to_string(count) + "}";
    }
    ++index;
  }
  return R"({"L":[)" + list + "]}";
}

class AllianceExchanges {
 public:
  // A request stays open this long; a member may post again this long after posting.
  static constexpr int32_t kOpenSeconds = 3600;
  static constexpr int32_t kCoolDownSeconds = 600;

  AllianceExchanges(std::vector<Member> members, int32_t now) : state_(std::make_shared<State>()) {
    for (Member& member : members) state_->members[member.playerId] = std::move(member);
    state_->now = now;
  }

  void signIn(int64_t playerId) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->caller = playerId;
  }
  std::map<int32_t, int32_t> itemsOf(int64_t playerId) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    const auto found = state_->members.find(playerId);
    return found == state_->members.end() ? std::map<int32_t, int32_t>{} : found->second.items;
  }
  // A request the member `poster` opened before the servers started (their
  // clients replay it from the history); its trade id.
  int32_t open(int64_t poster, int32_t offered, int32_t wanted) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return openRequest(*state_, poster, offered, wanted).tradeId;
  }
  std::vector<Request> openRequests() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    std::vector<Request> open;
    for (const auto& [id, request] : state_->requests) open.push_back(request);
    return open;
  }

  // Answers "1901", "1902" and "10601" on `http`, broadcasts on `club` and
  // replays the open requests on its history request.
  void serve(GameServerResponder& http, LoopbackGameServer& club, int32_t serverId = 2) {
    std::shared_ptr<State> state = state_;
    LoopbackGameServer* socket = &club;
    http.answerWith("1901", [state, socket, serverId](const std::string& param) {
      rapidjson::Document body;
      body.Parse(param.c_str());
      std::lock_guard<std::mutex> lock(state->mutex);
      const Request request = openRequest(*state, state->caller, intOf(body, "APIID"), intOf(body, "ACIID"));
      socket->push(LoopbackGameServer::clubLine(request.name, request.poster, serverId, 1, state->now,
                                                openMessage(request)));
      return reply(R"({"flag":1})", R"({"ET":)" + std::to_string(state->now + kCoolDownSeconds) + "}");
    });
    http.answerWith("1902", [state, socket, serverId](const std::string& param) {
      rapidjson::Document body;
      body.Parse(param.c_str());
      const auto tid = body.IsObject() ? body.FindMember("TID") : body.MemberEnd();
      const int32_t tradeId =
          body.IsObject() && tid != body.MemberEnd() && tid->value.IsString() ? std::atoi(tid->value.GetString()) : 0;
      std::lock_guard<std::mutex> lock(state->mutex);
      const auto open = state->requests.find(tradeId);
      if (open == state->requests.end()) return refusal("ExchangeGone", tradeId);
      Request request = open->second;
      Member& agreeing = state->members[state->caller];
      Member& poster = state->members[request.poster];
      if (agreeing.playerId == poster.playerId) return refusal("ExchangeOwn", 0);
      if (agreeing.items[request.wanted] < 1) return refusal("ExchangeNoItem", 0);
      --agreeing.items[request.wanted];
      ++poster.items[request.wanted];
      --poster.items[request.offered];
      ++agreeing.items[request.offered];
      state->requests.erase(open);
      socket->push(LoopbackGameServer::clubLine(poster.name, poster.playerId, serverId, 1, state->now,
                                                closedMessage(tradeId)));
      return reply(R"({"flag":1})", "{}");
    });
    http.answerWith("10601", [state](const std::string& param) {
      rapidjson::Document body;
      body.Parse(param.c_str());
      const int32_t page = std::max(1, intOf(body, "PG"));
      const int32_t perPage = std::max(1, intOf(body, "PC"));
      std::lock_guard<std::mutex> lock(state->mutex);
      return reply(R"({"flag":1})", itemsPage(state->members[state->caller].items, page, perPage));
    });
    club.answer(10204, [state, serverId](const std::string&) {
      std::lock_guard<std::mutex> lock(state->mutex);
      std::vector<std::string> lines;
      for (const auto& [id, request] : state->requests) {
        lines.push_back(LoopbackGameServer::clubLine(request.name, request.poster, serverId, 1, state->now,
                                                     openMessage(request)));
      }
      return lines;
    });
  }

 private:
  struct State {
    std::mutex mutex;
    std::map<int64_t, Member> members;
    std::map<int32_t, Request> requests;
    int64_t caller = 0;
    int32_t lastTradeId = 0;
    int32_t now = 0;
  };

  // Opens a request of `poster`, open for an hour from the server's time. The state is locked.
  static Request openRequest(State& state, int64_t poster, int32_t offered, int32_t wanted) {
    const Member& member = state.members[poster];
    Request request;
    request.tradeId = ++state.lastTradeId;
    request.poster = member.playerId;
    request.name = member.name;
    request.offered = offered;
    request.wanted = wanted;
    request.endTime = state.now + kOpenSeconds;
    state.requests[request.tradeId] = request;
    return request;
  }
  static int32_t intOf(const rapidjson::Document& body, const char* key) {
    if (!body.IsObject()) return 0;
    const auto found = body.FindMember(key);
    return found != body.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
  }
  static std::string reply(const std::string& status, const std::string& data) {
    return R"({"status":)" + status + R"(,"data":)" + data + "}";
  }
  static std::string refusal(const std::string& content, int32_t tradeId) {
    return reply(R"({"flag":2,"content":")" + content + R"("})", R"({"TID":)" + std::to_string(tradeId) + "}");
  }

  std::shared_ptr<State> state_;
};

}  // namespace testsupport::exchange
