#pragma once
// The friends' side of the loopback message and game servers, as the screen
// tests and tools/hallservers answer them: a friend list with one
// application, one friend, one item request received and one sent, the
// list's system records, the answers to every friend operation, a trade
// history and the player's items.
// Header only: the tools that build without the tests use it too.
#include <string>
#include <vector>

#include "support/GameServerResponder.h"

namespace testsupport::friends {

// What one friend entry of "1501" holds; the defaults make a friend online now.
struct Row {
  int type = 4;
  std::string playerId;
  std::string nickname;
  int operationId = 0;
  int rank = 1500;
  int allianceId = 0;
  int offlineTime = 0;
  int intimacy = 20;
  int itemId = 0;
  int itemCount = 0;
};

inline std::string rowJson(const Row& row) {
  return R"({"T":)" + std::to_string(row.type) + R"(,"PID":")" + row.playerId + R"(","SID":1,"NN":")" + row.nickname +
         R"(","PT":1,"PF":1,"SX":1,"PE":)" + std::to_string(row.rank) + R"(,"CID":)" + std::to_string(row.allianceId) +
         R"(,"CNN":"","OT":)" + std::to_string(row.offlineTime) + R"(,"FCL":)" + std::to_string(row.intimacy) +
         R"(,"IID":)" + std::to_string(row.itemId) + R"(,"IN":)" + std::to_string(row.itemCount) + R"(,"OPID":)" +
         std::to_string(row.operationId) + "}";
}

// The whole "1501" reply of these entries and system records ("IT" elements as JSON).
inline std::string listReply(const std::vector<Row>& rows, const std::string& records = "") {
  std::string list;
  for (const Row& row : rows) list += (list.empty() ? "" : ",") + rowJson(row);
  return R"({"status":{"flag":0},"data":{"LS":[)" + list + R"(],"IT":[)" + records + "]}}";
}

// The list the hall tour meets: Ann's application first, then a friend.
inline std::vector<Row> tourRows() {
  Row application;
  application.type = 1;
  application.playerId = "7000000003";
  application.nickname = "Ann";
  application.operationId = 31;
  Row friendRow;
  friendRow.playerId = "7000000004";
  friendRow.nickname = "Iron";
  friendRow.allianceId = 3;
  friendRow.offlineTime = 3600;
  return {application, friendRow};
}

// Every friend request answered: the list above, the operations accepted,
// a request's new operation id 41, one gift received a day ago, and the
// player holding three of item 40001 and five of 30001.
inline void answerFriends(GameServerResponder& message, GameServerResponder& game) {
  message.answerBody("1501", listReply(tourRows(), R"({"IT":1,"NN":"Iron","IID":40001,"RT":1})"));
  for (const char* func : {"1503", "1504", "1505", "1301", "1601", "1603", "1604", "1605"}) message.answer(func, "{}");
  message.answer("1602", R"({"AID":41})");
  message.answer("1606", R"([{"Type":2,"ItemId":40001,"ItemNum":1,"Time":90000}])");
  game.answer("10603", R"({"LS":[{"IId":40001,"IN":3},{"IId":30001,"IN":5}]})");
}

}  // namespace testsupport::friends
