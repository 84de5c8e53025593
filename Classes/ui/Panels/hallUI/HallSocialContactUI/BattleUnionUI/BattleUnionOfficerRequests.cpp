/*
 * Writes the JSON bodies of the officers' requests through the shared writer; nothing is sent
 * here, so the caller has to pair each text with its request.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionOfficerRequests.h"

#include "ui/Panels/hallUI/HallSocialContactUI/RequestBody.h"

namespace allianceofficer {

using requestbody::body;
using requestbody::number;
using requestbody::text;
using requestbody::Writer;

std::string joinRules(int32_t rule, int32_t rankId) {
  return body([&](Writer& w) {
    number(w, "JS", rule);
    number(w, "JP", rankId);
  });
}

// Has the members of `unionjoin::renameBody` except the payment "CT".
std::string nameAndEmblem(const std::string& name, int32_t emblem) {
  return body([&](Writer& w) {
    text(w, "CNN", name);
    number(w, "CPT", emblem);
  });
}

std::string setJob(const std::string& playerId, int32_t job) {
  return body([&](Writer& w) {
    text(w, "PID", playerId);
    number(w, "CJ", job);
  });
}

std::string dismiss(const std::string& playerId) {
  return body([&](Writer& w) { text(w, "PID", playerId); });
}

// The player id goes in as text, while the item id and the count are numbers.
std::string giveItems(int32_t itemId, int32_t count, const std::string& playerId) {
  return body([&](Writer& w) {
    number(w, "IID", itemId);
    number(w, "IN", count);
    text(w, "PID", playerId);
  });
}

// Gives the same member as `unionjoin::idBody` does with the key "CID".
std::string warehouse(int32_t allianceId) {
  return body([&](Writer& w) { number(w, "CID", allianceId); });
}

}  // namespace allianceofficer
