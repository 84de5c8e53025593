#pragma once
// The bodies of the friends screens' requests, each with its own key
// spellings and order as the servers read them ("FPId" for a delete, a gift
// and a request, "FPID" for the trade history, "PID" for an alliance
// invitation, "PId" for the held counts, "AID" for answering an operation).
// Player ids come from the servers as text and are written as JSON strings,
// escaped, so no id can change a body's shape.
#include <cstdint>
#include <string>
#include <vector>

namespace friendrequests {

// Messages of the message server.
constexpr const char* kFriendList = "1501";
constexpr const char* kAgreeApplication = "1503";
constexpr const char* kRefuseApplication = "1504";
constexpr const char* kDeleteFriend = "1505";
constexpr const char* kInviteToAlliance = "1301";
constexpr const char* kGiveItem = "1601";
constexpr const char* kAskForItem = "1602";
constexpr const char* kGiveAskedItem = "1603";
constexpr const char* kRefuseAskedItem = "1604";
constexpr const char* kCancelOwnRequest = "1605";
constexpr const char* kTradeHistory = "1606";
// The held counts of items, on the game server.
constexpr const char* kHeldItems = "10603";

// Friends asked per page.
constexpr int kPageSize = 20;

// {"Sort":1,"PG":page + 1,"PC":20}; `page` counts from 0.
std::string friendListPage(int page);
// {"AID":operation id}, the answer to an application or an item request.
std::string operation(int32_t operationId);
// {"FPId":player id,"BL":0}
std::string deleteFriend(const std::string& playerId);
// {"PID":player id,"SID":server id}
std::string inviteToAlliance(const std::string& playerId, int32_t serverId);
// {"FPID":player id}
std::string tradeHistory(const std::string& playerId);
// {"PId":own player id,"IId":[item ids]}
std::string heldItems(int64_t ownPlayerId, const std::vector<int32_t>& itemIds);
// {"FPId":player id,"IId":item id,"IN":1}: a gift or a request is always one item.
std::string oneItem(const std::string& playerId, int32_t itemId);

}  // namespace friendrequests
