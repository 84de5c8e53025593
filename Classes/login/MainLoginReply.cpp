/*
 * Turns the main server's login reply into stored player state and an outcome for the login flow.
 * Checks run from the envelope inwards, and values are stored as they are read, so an early return
 * leaves the later ones as they were.
 */
#include "login/MainLoginReply.h"

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"
#include "foundation/JsonSafeGetUtil.h"
#include "info/PlayerInfo.h"
#include "info/RechargeInfo.h"
#include "network/LagReport.h"
#include "network/Model.h"

MainLoginOutcome applyMainLoginReply(const std::string& reply) {
  if (Model::isErrorHttpReturn(reply) != 0) return MainLoginOutcome::Refused;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document) || !document.IsObject()) return MainLoginOutcome::Refused;
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (!data) return MainLoginOutcome::Ignored;
  PlayerInfo* player = PlayerInfo::instance(true);
  using Text = JsonSafeGetUtil<std::string>;
  // Without "State" the stored download address stays as it was. With it, the address is set
  // before the check, so a ForcedUpdate outcome already has its address in PlayerInfo, while "URL"
  // and the token are not yet touched.
  if (data->HasMember("State")) {
    player->setDownLoadingUrl(Text::get(*data, "UserFromUrl"));
    if (JsonSafeGetUtil<int>::get(*data, "State") == 0) return MainLoginOutcome::ForcedUpdate;
  }
  PlayerInfo::g_serverUrl = Text::get(*data, "URL");
  const std::string token = Text::get(*data, "Token");
  player->setServerToken(token);
  if (data->HasMember("QuestionUrl")) player->setQuestionUrl(Text::get(*data, "QuestionUrl"));
  if (const rapidjson::Value* offers = jsonArrayMember(*data, "RCFG")) RechargeInfo::instance(true)->initInfo(*offers);
  // User ids reach past 31 bits: read as a 64-bit number.
  player->setUserId(static_cast<int64_t>(JsonSafeGetUtil<long long>::get(*data, "UserId")));
  player->setThreePUid(Text::get(*data, "PUid"));
  player->setThreeToken(token);
  LagReport::instance(true)->setOpen(JsonSafeGetUtil<int>::get(*data, "NetLog") != 0);
  return MainLoginOutcome::Accepted;
}
