#pragma once
// The mail centre's side of the loopback game server: system notices
// ("11807"), and a mail box and a message box that keep their rows' states
// (1 unread → 2 read → 3 attachment taken) across the page, read, take,
// delete, delete-all and take-all requests, as the screen tests and
// tools/hallservers answer them. A take of a row that has nothing to take,
// or any request for a row the box does not hold, is refused with status
// flag 2 and a text, as the game server refuses it.
// Header only: the tools that build without the tests use it too.
#include <rapidjson/document.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "support/GameServerResponder.h"

namespace testsupport::mail {

// Three notices: the first with an address, the others with HTML text.
constexpr const char* kNotices =
    R"({"SNT":[{"T":"Season two","U":"http://127.0.0.1/notice/1","C":""},)"
    R"({"T":"Maintenance","U":"","C":"<p>Servers rest on Sunday.</p>"},)"
    R"({"T":"Welcome","C":"<p>Welcome, commander.</p>"}]})";

// One row of a box.
struct Row {
  int mid = 0;
  int msgType = 0;
  std::string title;
  int state = 1;
  int timeSec = 0;
  // JSON array of awards, "[]" for none.
  std::string awards = "[]";
  // Mail: the "CT" member's JSON value; messages: the "P" member's.
  std::string text = "\"\"";
};

// A box of one kind: mail (requests 10801–10806) or messages (11801–11806).
class Box {
 public:
  Box(bool messages, std::vector<Row> rows) : messages_(messages), rows_(std::move(rows)) {}

  void answer(GameServerResponder& game) {
    const char* page = messages_ ? "11801" : "10801";
    const char* read = messages_ ? "11802" : "10802";
    const char* take = messages_ ? "11803" : "10803";
    const char* remove = messages_ ? "11805" : "10804";
    const char* removeAll = messages_ ? "11806" : "10805";
    const char* takeAll = messages_ ? "11804" : "10806";
    game.answerWith(page, [this](const std::string& param) { return pageOf(param); });
    game.answerWith(read, [this](const std::string& param) { return readOf(param); });
    game.answerWith(take, [this](const std::string& param) { return takeOf(param); });
    game.answerWith(remove, [this](const std::string& param) { return removeOf(param); });
    game.answerWith(removeAll, [this](const std::string&) { return removeAllOf(); });
    game.answerWith(takeAll, [this](const std::string&) { return takeAllOf(); });
  }

  // The box holds these rows from now on.
  void reset(std::vector<Row> rows) {
    std::lock_guard<std::mutex> lock(mutex_);
    rows_ = std::move(rows);
  }

  std::vector<Row> rows() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return rows_;
  }

 private:
  static std::string ok(const std::string& data) { return R"({"status":{"flag":0},"data":)" + data + "}"; }
  static std::string refused(const std::string& text) {
    return R"({"status":{"flag":2,"content":")" + text + R"("},"data":{}})";
  }
  static int intOf(const rapidjson::Value& object, const char* name, int fallback) {
    if (!object.IsObject()) return fallback;
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd()) return fallback;
    if (member->value.IsInt()) return member->value.GetInt();
    // A message's read names its row in an array.
    if (member->value.IsArray() && !member->value.Empty() && member->value[0].IsInt()) return member->value[0].GetInt();
    return fallback;
  }
  static int midOf(const std::string& param) {
    rapidjson::Document body;
    body.Parse(param.c_str());
    return intOf(body, "MID", -1);
  }
  static bool hasAwards(const Row& row) { return row.awards != "[]" && !row.awards.empty(); }
  Row* find(int mid) {
    for (Row& row : rows_) {
      if (row.mid == mid) return &row;
    }
    return nullptr;
  }
  // The rows newest first, as the server pages them.
  std::vector<Row> ordered() const {
    std::vector<Row> list = rows_;
    std::sort(list.begin(), list.end(), [](const Row& a, const Row& b) { return a.mid > b.mid; });
    return list;
  }

  std::string pageOf(const std::string& param) {
    rapidjson::Document body;
    body.Parse(param.c_str());
    const int page = std::max(intOf(body, "PG", 1), 1);
    const int size = std::max(intOf(body, "PC", 20), 1);
    std::lock_guard<std::mutex> lock(mutex_);
    int unread = 0;
    for (const Row& row : rows_) unread += row.state == 1 ? 1 : 0;
    const std::vector<Row> list = ordered();
    std::string rows;
    for (size_t i = static_cast<size_t>((page - 1) * size); i < list.size() && i < static_cast<size_t>(page * size);
         ++i) {
      const Row& row = list[i];
      if (!rows.empty()) rows += ",";
      rows += R"({"MID":)" + std::to_string(row.mid) + R"(,"MT":)" + std::to_string(row.msgType) + R"(,"TT":")" +
              row.title + R"(","ST":)" + std::to_string(row.state) + R"(,"T":)" + std::to_string(row.timeSec) +
              R"(,"CanTK":)" + (row.state < 3 && hasAwards(row) ? "1" : "0");
      if (messages_) rows += R"(,"A":)" + (row.state < 3 ? row.awards : std::string("[]")) + R"(,"P":)" + row.text;
      rows += "}";
    }
    return ok(R"({"URC":)" + std::to_string(unread) + R"(,"L":[)" + rows + "]}");
  }

  std::string readOf(const std::string& param) {
    const int mid = midOf(param);
    std::lock_guard<std::mutex> lock(mutex_);
    Row* row = find(mid);
    if (!row) return refused("No such mail");
    if (row->state == 1) row->state = 2;
    if (messages_) return ok("{}");
    return ok(R"({"A":)" + (row->state < 3 ? row->awards : std::string("[]")) + R"(,"ST":)" +
              std::to_string(row->state) + R"(,"CT":)" + row->text + R"(,"TT":")" + std::to_string(row->msgType) +
              R"("})");
  }

  std::string takeOf(const std::string& param) {
    const int mid = midOf(param);
    std::lock_guard<std::mutex> lock(mutex_);
    Row* row = find(mid);
    if (!row || row->state == 3 || !hasAwards(*row)) return refused("Nothing to take");
    row->state = 3;
    return ok("{}");
  }

  std::string removeOf(const std::string& param) {
    const int mid = midOf(param);
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = std::find_if(rows_.begin(), rows_.end(), [mid](const Row& row) { return row.mid == mid; });
    if (found == rows_.end()) return refused("No such mail");
    rows_.erase(found);
    return ok("{}");
  }

  std::string removeAllOf() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Rows whose attachments still wait stay.
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(),
                               [](const Row& row) { return row.state == 3 || !hasAwards(row); }),
                rows_.end());
    return ok("{}");
  }

  std::string takeAllOf() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string groups;
    for (const Row& row : ordered()) {
      if (row.state == 3 || !hasAwards(row)) continue;
      if (!groups.empty()) groups += ",";
      groups += row.awards;
      find(row.mid)->state = 3;
    }
    return ok(R"({"L":[)" + groups + "]}");
  }

  bool messages_;
  mutable std::mutex mutex_;
  std::vector<Row> rows_;
};

// The boxes of the scenario's player: mail 3 unread with 300 gold attached,
// mail 2 read, mail 1 taken; message 12 unread with a diamond attached,
// message 11 read.
struct Boxes {
  Box mail{false,
           {{3, 0, "Supplies for the front", 1, 3600, R"([{"T":1,"ID":3,"N":300}])",
             R"("Commander, your supplies have arrived.")"},
            {2, 0, "Season rewards", 2, 2 * 86400, "[]", R"([{"1":"two"},{"4":"2"}])"},
            {1, 0, "Welcome to Ironvale", 3, 5 * 86400, R"([{"T":1,"ID":1,"N":10}])",
             R"("Welcome aboard, commander.")"}}};
  Box messages{true,
               {{12, 2, "", 1, 600, R"([{"T":1,"ID":1,"N":1}])", R"([{"2":[{"T":1,"ID":1,"N":1}]}])"},
                {11, 5, "", 2, 86400, "[]", R"([{"5":1200}])"}}};

  void answer(GameServerResponder& game) {
    game.answer("11807", kNotices);
    mail.answer(game);
    messages.answer(game);
  }
};

}  // namespace testsupport::mail
