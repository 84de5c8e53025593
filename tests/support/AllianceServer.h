#pragma once
// The alliance's side of the loopback message server, with state: one
// alliance, its members (the signed-in player among them), its join rules,
// emblem and warehouse. It answers the member data and the warehouse from
// that state, and the officer requests as the real server does: a request
// without the job's right is refused (flag 2 with a reason) and changes
// nothing, an accepted one changes the state the next member reply shows.
//
// Rights, by the job of the signed-in player (1 the leader):
//   "1104" join rules, "1105" name and emblem, "1402" opening the box: jobs 1 and 2;
//   "1205" setting a job: the leader for any other member, job 2 only for a
//          member of job 3 or 4 and only to job 3 or 4;
//   "1206" dismissal: as "1205" (the leader any other member, job 2 jobs 3 and 4);
//   "1401" giving warehouse items: the leader, within the stock and the member's score.
// Header only: the tools that build without the tests use it too.
#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "support/GameServerResponder.h"

namespace testsupport::alliance {

struct Member {
  Member(std::string id = std::string(), int32_t memberJob = 4, int32_t memberScore = 0,
         std::string name = std::string())
      : playerId(std::move(id)), job(memberJob), score(memberScore), nickname(std::move(name)) {}
  std::string playerId;
  int32_t job = 4;
  int32_t score = 0;  // "MI"
  std::string nickname;
  int32_t offline = 0;  // "MON"
};

struct StockItem {
  int32_t itemId = 0;
  int32_t count = 0;
  int32_t points = 0;  // "AI", per unit
};

struct State {
  std::string ownId;
  int32_t allianceId = 77;
  std::string name = "Iron";
  int32_t emblem = 2;
  int32_t joinRule = 1;
  int32_t joinPoints = 0;  // "JP", military points
  std::vector<Member> members;
  std::vector<StockItem> warehouse;
  int32_t boxGathered = 0;  // "IL": 100 a box
  // What opening the box gives (into the warehouse), in this order.
  std::vector<StockItem> boxRewards;
  int32_t maxJob2 = 2;
  int32_t maxJob3 = 4;
  int32_t maxMembers = 30;
  int32_t rankMin = 1;
  int32_t rankMax = 5;
  int32_t rankRate = 2;
  // Rank id → the points where the rank begins: the server stores points for "1104"'s rank id.
  std::map<int32_t, int32_t> rankPoints;
};

class AllianceServer {
 public:
  explicit AllianceServer(State state) : state_(std::move(state)) {}
  AllianceServer(const AllianceServer&) = delete;
  AllianceServer& operator=(const AllianceServer&) = delete;

  // Answers the member data and the warehouse on the message server.
  void install(GameServerResponder& server) {
    server.answerWith("1202", [this](const std::string& param) { return memberData(param); });
    server.answerWith("1403", [this](const std::string&) { return warehouse(); });
    installOfficerAnswers(server);
  }

  State state() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
  }
  // A change made elsewhere (another officer, another device).
  void changeJob(const std::string& playerId, int32_t job) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Member* member = find(playerId)) member->job = job;
  }
  const Member* findIn(const State& state, const std::string& playerId) const {
    for (const Member& member : state.members) {
      if (member.playerId == playerId) return &member;
    }
    return nullptr;
  }

  static std::string ok(const std::string& data = "{}") { return R"({"status":{"flag":1},"data":)" + data + "}"; }
  static std::string refused(const std::string& reason) {
    return R"({"status":{"flag":2,"content":")" + reason + R"("},"data":{}})";
  }
  static constexpr const char* kNoRight = "BattleUnionUI_PermissionsTip";

 private:
  static int32_t intOf(const rapidjson::Value& object, const char* key, int32_t otherwise = 0) {
    if (!object.IsObject()) return otherwise;
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : otherwise;
  }
  static std::string textOf(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return std::string();
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsString() ? found->value.GetString() : std::string();
  }
  Member* find(const std::string& playerId) {
    for (Member& member : state_.members) {
      if (member.playerId == playerId) return &member;
    }
    return nullptr;
  }
  int32_t ownJob() {
    const Member* own = find(state_.ownId);
    return own ? own->job : 0;
  }

  std::string memberJson(const Member& m) const {
    return R"({"MID":1,"PID":")" + m.playerId + R"(","SID":3,"MJ":)" + std::to_string(m.job) +
           R"(,"MS":1,"MI":)" + std::to_string(m.score) + R"(,"MON":)" + std::to_string(m.offline) +
           R"(,"PNN":")" + (m.nickname.empty() ? "p" + m.playerId : m.nickname) +
           R"(","PT":1,"PF":1,"PP":1200,"PSX":1,"AID":0})";
  }

  std::string memberData(const std::string& param) {
    std::lock_guard<std::mutex> lock(mutex_);
    rapidjson::Document request;
    request.Parse(param.c_str(), param.size());
    const int32_t page = intOf(request, "PG", 1);
    const int32_t size = intOf(request, "PC", 20);
    std::string list;
    int counts[5] = {0, 0, 0, 0, 0};
    for (size_t i = 0; i < state_.members.size(); ++i) {
      const Member& m = state_.members[i];
      if (m.job >= 1 && m.job <= 4) ++counts[m.job];
      const int64_t first = static_cast<int64_t>(page - 1) * size;
      if (static_cast<int64_t>(i) < first || static_cast<int64_t>(i) >= first + size) continue;
      list += (list.empty() ? "" : ",") + memberJson(m);
    }
    std::string data = R"({"LS":[)" + list + R"(],"MYCJ":)" + std::to_string(ownJob()) + R"(,"MBNUM":{)";
    for (int job = 1; job <= 4; ++job) {
      data += std::string(job > 1 ? "," : "") + "\"" + std::to_string(job) + "\":" + std::to_string(counts[job]);
    }
    data += R"(},"CJA":{"JS":)" + std::to_string(state_.joinRule) + R"(,"JP":)" + std::to_string(state_.joinPoints) +
            R"(,"NN":")" + state_.name + R"(","PT":)" + std::to_string(state_.emblem) +
            R"(,"ILV":3,"ASIL":100,"IL":)" + std::to_string(state_.boxGathered) +
            R"(,"USIL":0,"ILT":600,"CID":)" + std::to_string(state_.allianceId) +
            R"(},"CFG":{"MaxL":)" + std::to_string(state_.maxJob2) + R"(,"MaxE":)" + std::to_string(state_.maxJob3) +
            R"(,"MaxM":)" + std::to_string(state_.maxMembers) + R"(,"DL":{"Min":)" + std::to_string(state_.rankMin) +
            R"(,"Max":)" + std::to_string(state_.rankMax) + R"(,"Rate":)" + std::to_string(state_.rankRate) + "}}}";
    return ok(data);
  }

  std::string warehouse() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string items;
    for (const StockItem& item : state_.warehouse) {
      items += (items.empty() ? "" : ",") + std::string(R"({"IID":)") + std::to_string(item.itemId) + R"(,"IN":)" +
               std::to_string(item.count) + R"(,"AI":)" + std::to_string(item.points) + "}";
    }
    return ok(R"({"IT":[)" + items + "]}");
  }

  // --- The officer requests: join rules, emblem, jobs, dismissal, items, the box ---
  void installOfficerAnswers(GameServerResponder& server) {
    server.answerWith("1104", [this](const std::string& param) { return saveJoinRules(param); });
    server.answerWith("1105", [this](const std::string& param) { return saveNameAndEmblem(param); });
    server.answerWith("1205", [this](const std::string& param) { return setJob(param); });
    server.answerWith("1206", [this](const std::string& param) { return dismiss(param); });
    server.answerWith("1401", [this](const std::string& param) { return giveItems(param); });
    server.answerWith("1402", [this](const std::string&) { return openBox(); });
  }

  std::string saveJoinRules(const std::string& param) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ownJob() != 1 && ownJob() != 2) return refused(kNoRight);
    rapidjson::Document request;
    request.Parse(param.c_str(), param.size());
    const int32_t rule = intOf(request, "JS");
    const auto points = state_.rankPoints.find(intOf(request, "JP"));
    if (rule < 1 || rule > 3 || points == state_.rankPoints.end()) return refused("bad rules");
    state_.joinRule = rule;
    state_.joinPoints = points->second;
    return ok();
  }

  std::string saveNameAndEmblem(const std::string& param) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ownJob() != 1 && ownJob() != 2) return refused(kNoRight);
    rapidjson::Document request;
    request.Parse(param.c_str(), param.size());
    const int32_t emblem = intOf(request, "CPT");
    const std::string name = textOf(request, "CNN");
    if (emblem < 1 || emblem > 8 || name.empty()) return refused("bad emblem");
    state_.name = name;
    state_.emblem = emblem;
    return ok();
  }

  // Whether the signed-in player may act on the member (job change to `job`, or dismissal for 0).
  bool mayActOn(const Member& target, int32_t job) {
    if (target.playerId == state_.ownId) return false;
    if (ownJob() == 1) return job >= 0 && job <= 4;
    if (ownJob() == 2) return target.job > 2 && (job == 0 || job == 3 || job == 4);
    return false;
  }

  std::string setJob(const std::string& param) {
    std::lock_guard<std::mutex> lock(mutex_);
    rapidjson::Document request;
    request.Parse(param.c_str(), param.size());
    const int32_t job = intOf(request, "CJ");
    Member* target = find(textOf(request, "PID"));
    if (!target || job < 1 || !mayActOn(*target, job)) return refused(kNoRight);
    if (job == 1) {
      if (Member* own = find(state_.ownId)) own->job = target->job;
    }
    target->job = job;
    return ok();
  }

  std::string dismiss(const std::string& param) {
    std::lock_guard<std::mutex> lock(mutex_);
    rapidjson::Document request;
    request.Parse(param.c_str(), param.size());
    const std::string playerId = textOf(request, "PID");
    Member* target = find(playerId);
    if (!target || !mayActOn(*target, 0)) return refused(kNoRight);
    for (auto it = state_.members.begin(); it != state_.members.end(); ++it) {
      if (it->playerId == playerId) {
        state_.members.erase(it);
        break;
      }
    }
    return ok();
  }

  std::string giveItems(const std::string& param) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ownJob() != 1) return refused(kNoRight);
    rapidjson::Document request;
    request.Parse(param.c_str(), param.size());
    Member* target = find(textOf(request, "PID"));
    const int32_t itemId = intOf(request, "IID");
    const int32_t count = intOf(request, "IN");
    for (StockItem& item : state_.warehouse) {
      if (item.itemId != itemId) continue;
      const int64_t cost = static_cast<int64_t>(item.points) * count;
      if (!target || count < 1 || count > item.count || cost > target->score) return refused("not enough");
      item.count -= count;
      target->score -= static_cast<int32_t>(cost);
      return ok();
    }
    return refused("no such item");
  }

  std::string openBox() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ownJob() != 1 && ownJob() != 2) return refused(kNoRight);
    std::string items;
    for (const StockItem& reward : state_.boxRewards) {
      items += (items.empty() ? "" : ",") + std::string(R"({"IID":)") + std::to_string(reward.itemId) + R"(,"IN":)" +
               std::to_string(reward.count) + "}";
      const auto held = std::find_if(state_.warehouse.begin(), state_.warehouse.end(),
                                     [&reward](const StockItem& item) { return item.itemId == reward.itemId; });
      if (held != state_.warehouse.end()) {
        held->count += reward.count;
      } else {
        state_.warehouse.push_back(reward);
      }
    }
    return ok(R"({"IT":[)" + items + "]}");
  }

  mutable std::mutex mutex_;
  State state_;
};

}  // namespace testsupport::alliance
