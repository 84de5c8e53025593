/*
 * Builds the JSON bodies of the requests and turns the replies of the message server into plain
 * values. Each body is written by a lambda handed to the shared `body` helper. Each reader parses
 * the reply into a document of its own and copies integers out of it, so no result points into
 * parsed text. A reply that cannot be used comes back as an empty optional, which the caller must
 * test before it calls `announceAlliance`.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinMessages.h"

#include <rapidjson/document.h>

#include "engine/base/Director.h"
#include "engine/base/Integer.h"
#include "engine/events/EventDispatcher.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/JsonText.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallSocialContactUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/RequestBody.h"
#include "ui/Panels/hallUI/LocalDataPopup.h"

namespace unionjoin {
namespace {

constexpr int kPendingApplication = 2;
constexpr int kFounded = 1;

// An absent member and one that is not a 32-bit integer both read as 0: {"CID":"7"} and
// {"CID":7.5} give 0, so a caller cannot tell them from a real 0.
int32_t intOf(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* member = jsonMember(object, name);
  return member != nullptr && member->IsInt() ? member->GetInt() : 0;
}

// The result points into `document`, so the caller must keep that document alive for as long as it
// reads the value.
const rapidjson::Value* dataOf(const std::string& reply, rapidjson::Document& document) {
  if (!readJsonText(reply, document, "BattleUnionJoin", "reply") || !document.IsObject()) return nullptr;
  return jsonObjectMember(document, "data");
}

using requestbody::Writer;
using requestbody::body;
using requestbody::number;
using requestbody::text;

// The 0 that `intOf` gives for a missing id falls below 1 and is refused here too.
std::optional<int32_t> allianceIdOf(const rapidjson::Value& data) {
  const int32_t id = intOf(data, "CID");
  if (id < 1) return std::nullopt;
  return id;
}

}  // namespace

std::string searchBody(const std::string& key) {
  return body([&key](Writer& w) {
    if (!key.empty()) text(w, "CNNM", key);
  });
}

std::string idBody(const char* key, int32_t id) {
  return body([key, id](Writer& w) { number(w, key, id); });
}

std::string foundBody(const std::string& name, int payment) {
  return body([&](Writer& w) {
    text(w, "CNN", name);
    number(w, "CT", payment);
  });
}

std::string renameBody(const std::string& name, int32_t emblem, int payment) {
  return body([&](Writer& w) {
    text(w, "CNN", name);
    number(w, "CPT", emblem);
    number(w, "CT", payment);
  });
}

std::optional<int32_t> readJoinedAllianceId(const std::string& reply) {
  rapidjson::Document document;
  const rapidjson::Value* data = dataOf(reply, document);
  if (!data) return std::nullopt;
  return allianceIdOf(*data);
}

// The ids are handed on as read, without the check for 1 or more that `allianceIdOf` makes; 0
// stands for an absent one.
std::optional<Application> readApplication(const std::string& reply) {
  rapidjson::Document document;
  const rapidjson::Value* data = dataOf(reply, document);
  if (!data) return std::nullopt;
  Application application;
  application.pending = intOf(*data, "F") == kPendingApplication;
  application.applyId = intOf(*data, "AID");
  application.allianceId = intOf(*data, "CID");
  return application;
}

std::optional<int32_t> readFoundedAllianceId(const std::string& reply) {
  // The flag comes first: a refused founding yields nothing even when its reply carries an id.
  if (LocalDataPopup::replyFlag(reply) != kFounded) return std::nullopt;
  return readJoinedAllianceId(reply);
}

void announceAlliance(int32_t allianceId) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
      HallSocialContactUI::kBattleUnionEvent, static_cast<engine::Object*>(engine::Integer::create(allianceId)));
}

}  // namespace unionjoin
