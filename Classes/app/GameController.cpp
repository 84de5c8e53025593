#include "app/GameController.h"

#include <rapidjson/document.h>

#include "app/HallScene.h"
#include "app/LaunchScene.h"
#include "app/LoadingScene.h"
#include "app/SdkLaunchScene.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "foundation/JsonSafeGetUtil.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "network/NetManager.h"

namespace {

constexpr const char* kTag = "GameController";

}  // namespace

GameController::~GameController() {
  for (NetManager* connection : {&g_SocketHall, &g_SocketMatch}) {
    connection->removeCallback(this);
    connection->setConnectedCallback(nullptr);
    connection->setDisconnectedCallback(nullptr);
  }
  engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForOwner(this);
}

SceneBase* GameController::switchScene(int type, int from) {
  SceneBase* scene = nullptr;
  switch (type) {
    case SceneType_SdkLaunch:
      // Null also when the SDK launch screen is closed: it handed over to the
      // launch scene while it was being made.
      scene = SdkLaunchScene::createScene();
      if (!scene) return nullptr;
      break;
    case SceneType_Launch:
      scene = LaunchScene::createScene();
      break;
    case SceneType_Hall: {
      if (currentHall_) return nullptr;
      engine::Scene* running = engine::Director::getInstance()->getRunningScene();
      if (from != SceneType_None && dynamic_cast<HallScene*>(running)) return nullptr;
      HallScene* hall = HallScene::create();
      if (!hall) return nullptr;
      currentHall_ = hall;
      scene = hall;
      break;
    }
    case SceneType_Loading:
      scene = LoadingScene::create();
      break;
    case SceneType_Video:
      // The replay-log viewer's scene comes with the viewer.
      IV_LOGW(kTag, "scene type 6 has no scene yet");
      return nullptr;
    default:
      return nullptr;
  }
  if (!scene) {
    IV_LOGW(kTag, "the scene of type %d could not be made", type);
    return nullptr;
  }
  sceneType_ = type;
  scene->enter();
  return scene;
}

void GameController::clearHallScene(HallScene* hall) {
  if (currentHall_ == hall) currentHall_ = nullptr;
}

void GameController::clearBattleScene(BattleScene* battle) {
  if (currentBattle_ == battle) currentBattle_ = nullptr;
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
