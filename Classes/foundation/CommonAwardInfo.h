#pragma once
// Awards as the servers and the tables write them: a JSON array of objects
// {"T": kind (ItemType), "ID": id, "N": count}, "ID" and "N" optional. A text
// that is not such an array gives no awards (with one log line when it is not
// JSON at all); it never stops the caller.
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

struct CommonAwardInfo {
  int type = 0;  // ItemType
  int id = 0;
  int num = 0;
};

// Appends one award per element, in order; an absent or unreadable member
// reads 0, so nothing is skipped. Not an array: nothing is appended.
void getCommonAwardInfoByJsonArray(const rapidjson::Value& awards, std::vector<CommonAwardInfo>& out);
// The same from a JSON text; an empty text appends nothing.
void getCommonAwardInfoByJson(std::string json, std::vector<CommonAwardInfo>& out);

// One line naming the awards: "awardFormat" filled with each award's name and
// count, joined by "itemConnectionSymbol". Elements without "T" are left out.
std::string getAwardItemText(const rapidjson::Value& awards);
std::string getAwardItemText(std::string json);
