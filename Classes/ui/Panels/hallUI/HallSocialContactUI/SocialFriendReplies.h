#pragma once
// Readers of the friends screens' replies, kept apart from the screens so
// each reply's shape is read in one place: the friend list ("1501"), the
// trade history with one friend ("1606"), the held counts of items
// ("10603", game server) and a sent item request ("1602"). Each reader
// takes the whole reply text; a text that is not JSON, or lacks the member
// the screen needs, reads as absent.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendCell.h"

namespace friendreplies {

// One line of the list reply's system records ("IT").
struct SystemRecord {
  int32_t kind = 0;      // "IT": picks the text "FriendRecord_<kind>"
  std::string name;      // "NN", another player's nickname
  int32_t itemId = 0;    // "IID"
  bool withPicture = false;  // "RT" 1
};

struct FriendList {
  bool hasData = false;  // "data" is an object
  std::vector<SocialFriendCell::SocialFriendCellInfo> entries;  // "LS", in reply order
  std::vector<SystemRecord> records;                            // "IT"
  // Entries of type 4 (friends) in this page: a full page asks for the next.
  int friends = 0;
};

// One element of the trade history ("data" array of "1606").
struct TradeRecord {
  int32_t type = 0;  // "Type"; 2 is shown in green
  int32_t itemId = 0;
  int32_t itemNum = 0;
  int32_t time = 0;  // seconds
};

using ItemCount = std::pair<int32_t, int32_t>;  // "IId", "IN"

FriendList readFriendList(const std::string& text);
// Absent when "data" is not an array.
std::optional<std::vector<TradeRecord>> readTradeRecords(const std::string& text);
// Absent when "data" is not an object; the elements of "data"."LS" in order.
std::optional<std::vector<ItemCount>> readItemCounts(const std::string& text);
// The request's operation id ("data"."AID"); absent when "data" is not an object.
std::optional<int32_t> readSentRequest(const std::string& text);

// The shown line of a system record: "FriendRecord_<kind>" with the
// nickname (escaped, so it shows as typed) and the item's name, and the
// game's inline picture 4 after it when the record asks for one.
std::string systemRecordText(const SystemRecord& record);

}  // namespace friendreplies
