#include "app/GameController.h"

#include <rapidjson/document.h>

#include "foundation/JsonSafeGetUtil.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "network/NetManager.h"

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
  document.Parse(reply.c_str(), reply.size());
  if (document.HasParseError() || !document.IsObject()) return;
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
