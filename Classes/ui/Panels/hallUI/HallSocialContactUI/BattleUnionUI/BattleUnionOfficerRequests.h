#pragma once
// The message-server bodies of the alliance officer popups, keys in the
// order the server reads them.
// Texts (the alliance name, player ids) are written as escaped JSON strings,
// so no value can change a body's shape.
#include <cstdint>
#include <string>

namespace allianceofficer {

constexpr const char* kSaveJoinRules = "1104";
constexpr const char* kSaveNameAndEmblem = "1105";
constexpr const char* kSetJob = "1205";
constexpr const char* kDismiss = "1206";
constexpr const char* kGiveItems = "1401";
constexpr const char* kWarehouse = "1403";

// {"JS":rule,"JP":rank id}
std::string joinRules(int32_t rule, int32_t rankId);
// {"CNN":name,"CPT":emblem}
std::string nameAndEmblem(const std::string& name, int32_t emblem);
// {"PID":player id,"CJ":job}
std::string setJob(const std::string& playerId, int32_t job);
// {"PID":player id}
std::string dismiss(const std::string& playerId);
// {"IID":item id,"IN":count,"PID":player id}
std::string giveItems(int32_t itemId, int32_t count, const std::string& playerId);
// {"CID":alliance id}
std::string warehouse(int32_t allianceId);

}  // namespace allianceofficer
