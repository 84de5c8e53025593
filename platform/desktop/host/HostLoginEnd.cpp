/*
 * Signs in to the game server with one request and turns its reply into the state the hall needs.
 * start() sends the request, and onReply() stores the keys, player and socket in the shared
 * PlayerInfo before it switches the scene. A reply that is not a JSON object or has no data is
 * reported on standard error and leaves done() false.
 */
#include "HostLoginEnd.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>

#include "app/GameController.h"
#include "engine/base/JsonReader.h"
#include "foundation/JsonSafeGetUtil.h"
#include "info/PlayerInfo.h"
#include "info/SettingInfo.h"
#include "network/Model.h"

namespace host {

namespace {

constexpr const char* kGameServerLogin = "10001";

}  // namespace

HostLoginEnd::HostLoginEnd(std::string gameServerUrl) : gameServerUrl_(std::move(gameServerUrl)) {}

void HostLoginEnd::start() {
  if (started_) return;
  started_ = true;
  // Set before the request, which itself names no server.
  PlayerInfo::g_serverUrl = gameServerUrl_;
  PlayerInfo* player = PlayerInfo::instance(true);
  const std::string body = R"({"STK":")" + player->getServerToken() + "\"}";
  // The callback holds a bare this, so the object must outlive the request.
  Model::RequestWithCallBack(
      nullptr, kGameServerLogin, body, [this](std::string reply) { onReply(reply); }, Model::SYNC_RETRY);
}

void HostLoginEnd::onReply(const std::string& reply) {
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document) || !document.IsObject()) {
    std::fprintf(stderr, "ironvale run: the game-server login reply is not JSON\n");
    return;
  }
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (!data) {
    std::fprintf(stderr, "ironvale run: the game-server login reply has no data\n");
    return;
  }
  PlayerInfo* player = PlayerInfo::instance(true);
  player->setPKey(JsonSafeGetUtil<std::string>::get(*data, "PK"));
  player->setSPK(JsonSafeGetUtil<std::string>::get(*data, "SPK"));
  // The id is read as text, and empty or non-numeric text gives 0.
  player->setPlayerId(std::atoll(JsonSafeGetUtil<std::string>::get(*data, "PId").c_str()));
  player->setNick(JsonSafeGetUtil<std::string>::get(*data, "NN"));
  if (data->HasMember("Time")) {
    SettingInfo::instance(true)->setServerTime(JsonSafeGetUtil<double>::get(*data, "Time"));
  }
  if (const rapidjson::Value* socket = jsonObjectMember(*data, "Socket")) {
    const std::string host = JsonSafeGetUtil<std::string>::get(*socket, "host");
    // "hall:9000" gives "hall"; without a colon, find returns npos and the whole text stays.
    player->setSocketHost(host.substr(0, host.find(':')));
    player->setSocketPort(JsonSafeGetUtil<int>::get(*socket, "port"));
  }
  // Read back from PlayerInfo, so after a reply without "Socket" the address is the one PlayerInfo
  // already held.
  playerId_ = player->getPlayerId();
  hallAddress_ = player->getSocketHost() + ":" + std::to_string(player->getSocketPort());
  done_ = true;
  GameController::instance(false)->switchScene(GameController::SceneType_Hall, GameController::SceneType_None);
}

}  // namespace host
