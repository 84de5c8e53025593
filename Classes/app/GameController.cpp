#include "app/GameController.h"

#include <rapidjson/document.h>

#include "app/HallScene.h"
#include "app/LaunchScene.h"
#include "app/LoadingScene.h"
#include "app/SdkLaunchScene.h"
#include "app/ShellNotices.h"
#include "app/ShellReplies.h"
#include "app/AppDelegate.h"
#include "app/ControllerLinks.h"
#include "Common/component/MessageTip.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/viewCorrelation/ScreenHost.h"
#include "engine/base/Scheduler.h"
#include "foundation/LanguageManager.h"
#include "foundation/TimeUtils.h"
#include "info/ClientInfo.h"
#include "network/ProtocolRequest.h"
#include "network/UpdateResManager.h"
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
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

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

void announce(const char* event) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
}

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

void sendBytes(NetManager& connection, const std::vector<uint8_t>& bytes) {
  connection.send(reinterpret_cast<const ProtocolRequest*>(bytes.data()), static_cast<unsigned>(bytes.size()));
}

// The "data" object of a server reply, or null.
const rapidjson::Value* replyData(const std::string& reply, rapidjson::Document& document, const char* what) {
  std::string error;
  if (!engine::JsonReader::parse(reply, document, &error)) {
    IV_LOGW(kTag, "%s reply is not JSON: %s", what, error.c_str());
    return nullptr;
  }
  if (!document.IsObject()) return nullptr;
  const auto data = document.FindMember("data");
  if (data == document.MemberEnd() || !data->value.IsObject()) return nullptr;
  return &data->value;
}

}  // namespace

GameController::GameController() {
  g_SocketHall.addCallback(ShellReplies::kHallLoginResult, this, &GameController::revLoginServer);
  g_SocketHall.addCallback(ShellReplies::kHallHeartbeatAnswer, this, &GameController::recvChatHeart);
  listeners_.push_back(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      AppDelegate::kEnterForegroundEvent, [this](engine::CustomEvent* event) { enterForeground(event); }, this));
}

GameController::~GameController() {
  for (NetManager* connection : {&g_SocketHall, &g_SocketMatch}) {
    connection->removeCallback(this);
    connection->setConnectedCallback(nullptr);
    connection->setDisconnectedCallback(nullptr);
  }
  scheduler()->unscheduleAllForTarget(this);
  engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForOwner(this);
  listeners_.clear();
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

// --- Hall link ---

void GameController::setHallSocketHostAndPost(const char* host, int port) {
  g_SocketHall.setServer(host ? host : "", static_cast<unsigned short>(port));
}

void GameController::toHallSocketConnect(float) {
  scheduler()->unschedule(&GameController::toHallSocketConnect, this);
  g_SocketHall.setConnectedCallback([this] { onHallSocketConnected(); });
  g_SocketHall.setDisconnectedCallback([this] { onHallSocketDisconnected(); });
  PlayerInfo* player = PlayerInfo::instance(true);
  setHallSocketHostAndPost(player->getSocketHost().c_str(), player->getSocketPort());
  g_SocketHall.start();
}

void GameController::onHallSocketConnected() {
  hallDisconnects_ = 0;
  toLoginHallSocket();
}

void GameController::toLoginHallSocket() {
  sendBytes(g_SocketHall, ShellReplies::hallLogin(PlayerInfo::instance(true)->getSPK()));
}

void GameController::revLoginServer(void* msg, unsigned len) {
  int32_t result = 0;
  if (!ShellReplies::readHallLoginResult(msg, len, result)) return;
  if (result == 2) {
    MessageTip::addShowErrorTip(text("login_server_error").c_str(), 1, 2.0f);
    ShellNotices::current().setLoginState(kLogoutLoginState);
    return;
  }
  // An accepted login ends the run of failed reconnects, so the box comes
  // only after 120 ticks in a row without a login.
  hallReconnectAttempts_ = 0;
  lastHallHeartbeat_ = TimeUtils::time();
  startHeatBeat();
  announce(kHallConnectedEvent);
}

void GameController::recvChatHeart(void*, unsigned) {
  ClientInfo::instance(true)->setRTT(static_cast<int32_t>(TimeUtils::millsecond() - hallHeartbeatSentMs_));
  lastHallHeartbeat_ = TimeUtils::time();
}

void GameController::startHeatBeat() {
  stopHeatBeat();
  sendHeatBeat();
  scheduler()->schedule(&GameController::sendHeatBeat, this, kHeartbeatInterval, false);
  scheduler()->schedule(&GameController::checkChatHeatBeat, this, kHeartbeatInterval, false);
}

void GameController::stopHeatBeat() {
  scheduler()->unschedule(&GameController::sendHeatBeat, this);
  scheduler()->unschedule(&GameController::checkChatHeatBeat, this);
}

void GameController::sendHeatBeat(float) {
  hallHeartbeatSentMs_ = TimeUtils::millsecond();
  sendBytes(g_SocketHall, ShellReplies::idOnly(ShellReplies::kHallHeartbeat));
}

void GameController::checkChatHeatBeat(float) {
  if (lastHallHeartbeat_ <= 0) return;
  if (static_cast<float>(TimeUtils::time() - lastHallHeartbeat_) > static_cast<float>(kSilenceSeconds)) {
    stopHeatBeat();
    g_SocketHall.reconnect();
  }
}

void GameController::onHallSocketDisconnected() {
  stopHeatBeat();
  hallDisconnects_ = static_cast<int16_t>(hallDisconnects_ + 1);
  if (hallDisconnects_ <= 1) {
    scheduler()->schedule(&GameController::timeCount, this, kReconnectTickInterval, 1, 0.0f, false);
  }
}

void GameController::timeCount(float) {
  hallDisconnects_ = 0;
  hallReconnectAttempts_ = static_cast<int16_t>(hallReconnectAttempts_ + 1);
  if (hallReconnectAttempts_ >= kTicksBeforeBox) {
    showSystemTip();
  } else {
    g_SocketHall.start();
  }
}

bool GameController::battleRuns() {
  const ScreenHost* host = ScreenHost::running();
  return host && host->isBattleHost();
}

void GameController::showSystemTip() {
  hallReconnectAttempts_ = 0;
  if (battleRuns()) return;
  _MsgData box;
  box.title = text("messageBoxTip");
  box.content = text("common_networkError");
  box.okText = text("common_reLoginGame");
  box.cancelText = text("common_reconnect");
  box.closable = false;
  box.okCallback = [this] {
    matchBoxShowing_ = false;
    UpdateResManager::instance(true)->restartGame();
  };
  box.cancelCallback = [this] {
    matchBoxShowing_ = false;
    hallDisconnects_ = 0;
    g_SocketHall.start();
  };
  PopUpViewManager::showSystemMessage(box);
}

void GameController::closeHallSocket() {
  g_SocketHall.stop();
  stopHeatBeat();
  lastHallHeartbeat_ = 0;
}

void GameController::enterForeground(engine::CustomEvent*) {
  hallDisconnects_ = 0;
  matchDisconnects_ = 0;
  lastHallHeartbeat_ = -1;
  lastMatchHeartbeat_ = -1;
}

void GameController::reLoginHallSocket(bool loginStation) {
  Model::RequestWithCallBack(
      nullptr, kRenewLoginRequest, std::string(),
      [loginStation](std::string reply) { GameController::instance(false)->onRenewedLogin(reply, loginStation); },
      Model::SYNC_RETRY);
}

void GameController::onRenewedLogin(const std::string& reply, bool loginStation) {
  rapidjson::Document document;
  const rapidjson::Value* answer = replyData(reply, document, "renewed login");
  if (!answer) return;
  PlayerInfo* player = PlayerInfo::instance(true);

  const auto socket = answer->FindMember("Socket");
  if (socket != answer->MemberEnd() && socket->value.IsObject()) {
    std::string host = JsonSafeGetUtil<std::string>::get(socket->value, "host");
    host = host.substr(0, host.find(':'));
    player->setSocketHost(host);
    player->setSocketPort(JsonSafeGetUtil<int>::get(socket->value, "port"));
  }
  if (answer->HasMember("SPK")) {
    player->setSPK(JsonSafeGetUtil<std::string>::get(*answer, "SPK"));
    closeHallSocket();
    scheduler()->schedule(&GameController::toHallSocketConnect, this, kRenewedConnectDelay, false);
  }
  if (answer->HasMember("GPK")) {
    const std::string token = JsonSafeGetUtil<std::string>::get(*answer, "GPK");
    if (token != player->getMsgServerToken()) {
      player->setMsgServerToken(token);
      if (loginStation) loginCommunicationStation();
    }
  }
}

void GameController::loginCommunicationStation() {
  rapidjson::StringBuffer body;
  rapidjson::Writer<rapidjson::StringBuffer> writer(body);
  writer.StartObject();
  writer.Key("GPK");
  const std::string token = PlayerInfo::instance(true)->getMsgServerToken();
  writer.String(token.c_str(), static_cast<rapidjson::SizeType>(token.size()));
  writer.EndObject();
  Model::RequestMsgServerWithCallBack(
      nullptr, kMessageServerLogin, body.GetString(),
      [](std::string reply) { GameController::instance(false)->onMessageServerLogin(reply); },
      Model::SYNC_QUIET_TIMEOUT | Model::SYNC_RETRY_ONCE);
}

void GameController::onMessageServerLogin(const std::string& reply) {
  rapidjson::Document document;
  const rapidjson::Value* answer = replyData(reply, document, "message-server login");
  if (!answer) return;
  PlayerInfo* player = PlayerInfo::instance(true);
  player->setGPKey(JsonSafeGetUtil<std::string>::get(*answer, "SPK"));
  player->setCbId(JsonSafeGetUtil<int>::get(*answer, "CID"));
  player->setCbIdJ(JsonSafeGetUtil<int>::get(*answer, "CJ"));
  const rapidjson::Value* club = nullptr;
  const auto clubMember = answer->FindMember("Socket_Club");
  if (clubMember != answer->MemberEnd() && clubMember->value.IsObject()) club = &clubMember->value;
  player->setClubSocketId(club ? JsonSafeGetUtil<int>::get(*club, "id") : 0);
  player->setClubSocketHost(club ? JsonSafeGetUtil<std::string>::get(*club, "host") : std::string());
  player->setClubSocketPort(club ? JsonSafeGetUtil<int>::get(*club, "port") : 0);
  player->setSPK_Club(JsonSafeGetUtil<std::string>::get(*answer, "SPK_Club"));
  const rapidjson::Value* trade = nullptr;
  const auto tradeMember = answer->FindMember("Club_Trade");
  if (tradeMember != answer->MemberEnd() && tradeMember->value.IsObject()) trade = &tradeMember->value;
  const auto tradeValue = [trade](const char* name) { return trade ? JsonSafeGetUtil<int>::get(*trade, name) : 0; };
  player->setClubExchangeCount(tradeValue("TradeNumMax") - tradeValue("TradeNum"));
  player->setClubExchangeTime(tradeValue("EndTime"));
  player->setClubExchangeMaxCount(tradeValue("TradeNumMax"));
  player->setClubExchangeCountLimitTime(tradeValue("TradeNumTime"));
  ControllerLinks::current().initChatClub();
}
