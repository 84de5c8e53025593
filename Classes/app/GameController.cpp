#include "app/GameController.h"

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "foundation/JsonSafeGetUtil.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "network/NetManager.h"

namespace {

constexpr const char* kTag = "GameController";

}  // namespace

void GameController::switchScene(int sceneType, int previousType) {
  previousSceneType_ = previousType;
  sceneType_ = sceneType;
}

void GameController::reLoginHallSocket(bool loginStation) {
  ++renewRequests_;
  Model::RequestWithCallBack(
      nullptr, kRenewLoginRequest, std::string(),
      [loginStation](std::string reply) { GameController::instance(false)->onRenewedLogin(reply, loginStation); },
      Model::SYNC_RETRY);
}

void GameController::onRenewedLogin(const std::string& reply, bool) {
  rapidjson::Document document;
  std::string error;
  if (!engine::JsonReader::parse(reply, document, &error)) {
    IV_LOGW(kTag, "renewed login reply is not JSON: %s", error.c_str());
    return;
  }
  if (!document.IsObject()) return;
  const auto data = document.FindMember("data");
  if (data == document.MemberEnd() || !data->value.IsObject()) return;
  const rapidjson::Value& answer = data->value;
  PlayerInfo* player = PlayerInfo::instance(true);

  const auto socket = answer.FindMember("Socket");
  if (socket != answer.MemberEnd() && socket->value.IsObject()) {
    std::string host = JsonSafeGetUtil<std::string>::get(socket->value, "host");
    host = host.substr(0, host.find(':'));
    player->setSocketHost(host);
    player->setSocketPort(JsonSafeGetUtil<int>::get(socket->value, "port"));
  }
  if (answer.HasMember("SPK")) {
    player->setSPK(JsonSafeGetUtil<std::string>::get(answer, "SPK"));
    g_SocketHall.stop();
    g_SocketHall.setServer(player->getSocketHost(), static_cast<unsigned short>(player->getSocketPort()));
    g_SocketHall.start();
  }
  if (answer.HasMember("GPK")) {
    const std::string token = JsonSafeGetUtil<std::string>::get(answer, "GPK");
    if (token != player->getMsgServerToken()) player->setMsgServerToken(token);
  }
}
