#pragma once
// The rows of the two leaderboards as the message server sends them: a
// player of the military-rank list ("2101") and an alliance of the alliance
// list ("2102"). A missing key reads as 0 or an empty text; "PID" is a
// decimal text read as a 64-bit id.
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/document.h>

struct LeaderboardCellData_MilitaryRank {
  int64_t playerId = 0;    // "PID"
  int32_t serverId = 0;    // "SID"
  int32_t sex = 0;         // "SX"
  int32_t head = 0;        // "PT"
  int32_t headFrame = 0;   // "PF"
  std::string nickName;    // "NN"
  int64_t unionId = 0;     // "CID", 0: no alliance
  std::string unionName;   // "CNN"
  int32_t militaryRank = 0;  // "PE"
  int32_t rank = 0;        // "RK", the place
  int32_t rankChange = 0;  // "CP": up when positive
};

struct LeaderboardCellData_UnionRank {
  int32_t unionId = 0;       // "CID"
  std::string unionName;     // "CNN"
  int32_t emblem = 0;        // "CPT"
  int64_t leaderId = 0;      // "PID"
  std::string leaderName;    // "NN"
  int32_t averageRank = 0;   // "AVGPE"
  int32_t memberCount = 0;   // "CNUM"
  int32_t rank = 0;          // "RK"
  int32_t rankChange = 0;    // "CP"
};

namespace leaderboarddata {

// A decimal id text ("7000000001"); 0 for anything else (or a number).
int64_t readId(const rapidjson::Value& object, const char* name);
LeaderboardCellData_MilitaryRank readMilitaryRow(const rapidjson::Value& element);
LeaderboardCellData_UnionRank readUnionRow(const rapidjson::Value& element);

// A page reply: its "status"."flag" and, for flag 1, the elements of "data".
struct PageReply {
  int flag = 0;
  bool empty = true;  // no rows ("data" not an array or an empty one)
  std::vector<LeaderboardCellData_MilitaryRank> players;
  std::vector<LeaderboardCellData_UnionRank> alliances;
};
// Reads the rows of the kind (0 players, 1 alliances).
PageReply readPage(const std::string& reply, int rankType);

// The digit pictures of a place: its decimal digits (a character that is not
// a digit counts as 0), and none for four digits or more.
std::vector<int> placeDigits(int32_t place);

}  // namespace leaderboarddata
