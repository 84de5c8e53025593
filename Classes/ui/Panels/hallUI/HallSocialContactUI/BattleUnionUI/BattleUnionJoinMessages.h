#pragma once
// The message server's requests and replies on finding, joining, founding
// and renaming an alliance: the bodies (names are typed text, written as
// escaped JSON strings so that no name can change a body's shape), the
// readers of the replies, apart from the screens so that hostile bytes can be
// read alone, and the one announcement of a new alliance id. A reply that names no
// alliance id of 1 or more announces nothing: an id of 0 would tell the
// social window that the player just left an alliance.
#include <cstdint>
#include <optional>
#include <string>

namespace unionjoin {

constexpr const char* kListRequest = "1102";
constexpr const char* kFoundRequest = "1101";
constexpr const char* kRenameRequest = "1105";
constexpr const char* kWarehouseRequest = "1403";
// Payment kinds of founding and renaming.
constexpr int kPayDiamonds = 1;
constexpr int kPayCrystal = 2;

// {} for an empty search key, else {"CNNM": key}.
std::string searchBody(const std::string& key);
// {"<key>": id}
std::string idBody(const char* key, int32_t id);
// {"CNN": name, "CT": payment}
std::string foundBody(const std::string& name, int payment);
// {"CNN": name, "CPT": emblem, "CT": payment}
std::string renameBody(const std::string& name, int32_t emblem, int payment);

// "1302" (an invitation accepted): "data"."CID" when "data" is an object and
// the id is 1 or more.
std::optional<int32_t> readJoinedAllianceId(const std::string& reply);

// "1201" (an application): "F" 2 means it waits for the alliance's answer
// (with its application id "AID"); any other "F" means the player joined
// alliance "CID". Nothing without a "data" object.
struct Application {
  bool pending = false;
  int32_t applyId = 0;
  int32_t allianceId = 0;
};
std::optional<Application> readApplication(const std::string& reply);

// "1101" (an alliance founded): "data"."CID" when "status"."flag" is 1 and the
// id is 1 or more.
std::optional<int32_t> readFoundedAllianceId(const std::string& reply);

// "event_openBattleUnionc" with the id as an engine integer.
void announceAlliance(int32_t allianceId);

}  // namespace unionjoin
