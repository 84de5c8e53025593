/*
 * Builds JSON request bodies as strings and sends nothing itself. Each function hands body() a
 * lambda that writes its keys in order through the shared number and text helpers.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendRequests.h"

#include "ui/Panels/hallUI/HallSocialContactUI/RequestBody.h"

namespace friendrequests {

using requestbody::Writer;
using requestbody::body;
using requestbody::number;
using requestbody::text;

std::string friendListPage(int page) {
  return body([page](Writer& w) {
    number(w, "Sort", 1);
    // The page goes out counted from 1: page 0 is sent as "PG":1 and page 2 as "PG":3.
    number(w, "PG", page + 1);
    number(w, "PC", kPageSize);
  });
}

std::string operation(int32_t operationId) {
  return body([operationId](Writer& w) { number(w, "AID", operationId); });
}

std::string deleteFriend(const std::string& playerId) {
  return body([&playerId](Writer& w) {
    text(w, "FPId", playerId);
    number(w, "BL", 0);
  });
}

std::string inviteToAlliance(const std::string& playerId, int32_t serverId) {
  return body([&](Writer& w) {
    text(w, "PID", playerId);
    number(w, "SID", serverId);
  });
}

std::string tradeHistory(const std::string& playerId) {
  return body([&playerId](Writer& w) { text(w, "FPID", playerId); });
}

std::string heldItems(int64_t ownPlayerId, const std::vector<int32_t>& itemIds) {
  return body([&](Writer& w) {
    number(w, "PId", ownPlayerId);
    // The array is written by hand, so the key, start, values and end must keep this order to give
    // valid JSON. An empty itemIds yields "IId":[].
    w.Key("IId");
    w.StartArray();
    for (int32_t id : itemIds) w.Int(id);
    w.EndArray();
  });
}

std::string oneItem(const std::string& playerId, int32_t itemId) {
  return body([&](Writer& w) {
    text(w, "FPId", playerId);
    number(w, "IId", itemId);
    number(w, "IN", 1);
  });
}

}  // namespace friendrequests
