#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"

#include <vector>

#include "app/GameController.h"
#include "app/ShellReplies.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/http/HttpClient.h"
#include "foundation/TimeUtils.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "network/NetManager.h"
#include "network/ProtocolRequest.h"

namespace {

bool g_listenerExists = false;

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }
engine::EventDispatcher* events() { return engine::Director::getInstance()->getEventDispatcher(); }

void sendBytes(const std::vector<uint8_t>& bytes) {
  g_SocketClub.send(reinterpret_cast<const ProtocolRequest*>(bytes.data()), static_cast<unsigned>(bytes.size()));
}

void putInt32(std::vector<uint8_t>& bytes, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

// 10204: the newest chat and exchange times seen.
std::vector<uint8_t> historyRequest(int32_t newestChatTime, int32_t newestExchangeTime) {
  std::vector<uint8_t> bytes;
  putInt32(bytes, ChatClubListener::kHistory);
  putInt32(bytes, newestChatTime);
  putInt32(bytes, newestExchangeTime);
  return bytes;
}

}  // namespace

ChatClubListener::ChatClubListener() {
  g_listenerExists = true;
  events()->addCustomEventListener(kJoinClubEvent, [this](engine::CustomEvent*) { joinClub(); }, this);
  events()->addCustomEventListener(kExitClubEvent, [this](engine::CustomEvent*) { exitClub(); }, this);
}

ChatClubListener::~ChatClubListener() {
  scheduler()->unschedule(kExpiryKey, this);
  events()->removeEventListenersForOwner(this);
  clear(true);
  scheduler()->unscheduleAllForTarget(this);
  g_listenerExists = false;
}

bool ChatClubListener::exists() { return g_listenerExists; }

void ChatClubListener::init() {
  clear(false);
  const PlayerInfo* player = PlayerInfo::instance(true);
  if (player->getClubSocketHost().empty() || player->getClubSocketPort() == 0 || player->getCbId() == 0) return;
  connectPending_ = true;
  scheduler()->schedule([this](float dt) { connected(dt); }, this, kConnectDelay, 0, 0.0f, false, kConnectKey);
  scheduler()->schedule([this](float dt) { tickTimeExpireDiffChatInfo(dt); }, this, kExpiryInterval, false,
                        kExpiryKey);
}

void ChatClubListener::connected(float) {
  scheduler()->unschedule(kConnectKey, this);
  if (!connectPending_) return;
  connectPending_ = false;
  g_SocketClub.clearServer();
  g_SocketClub.removeCallback(this);
  g_SocketClub.setConnectedCallback([this] { socketSuccess(); });
  g_SocketClub.setDisconnectedCallback([this] { socketDisconnected(); });
  const PlayerInfo* player = PlayerInfo::instance(true);
  g_SocketClub.setServer(player->getClubSocketHost(), static_cast<unsigned short>(player->getClubSocketPort()));
  g_SocketClub.addCallback(kKicked, this, &ChatClubListener::recvKickOffLine);
  g_SocketClub.addCallback(kLoginResult, this, &ChatClubListener::socketLogin);
  g_SocketClub.addCallback(kHistoryAnswer, this, &ChatClubListener::recvHistoryChat);
  g_SocketClub.addCallback(kHeartbeatAnswer, this, &ChatClubListener::recvClubHeart);
  g_SocketClub.start();
}

void ChatClubListener::socketSuccess() {
  reconnectCount_ = 0;
  sendBytes(ShellReplies::hallLogin(PlayerInfo::instance(true)->getSPK_Club()));
}

void ChatClubListener::socketLogin(void* msg, unsigned len) {
  int32_t result = 0;
  if (!ShellReplies::readHallLoginResult(msg, len, result)) return;
  if (result != kLoginAccepted) {
    // The link stays open without a login until the next init.
    stopHeatBeat();
    return;
  }
  sendBytes(historyRequest(newestChatTime_, newestExchangeTime_));
  lastHeartbeat_ = TimeUtils::time();
  startHeatBeat();
}

void ChatClubListener::recvClubHeart(void*, unsigned) { lastHeartbeat_ = TimeUtils::time(); }

void ChatClubListener::recvKickOffLine(void*, unsigned) { clear(true); }

void ChatClubListener::recvHistoryChat(void*, unsigned) {}

void ChatClubListener::startHeatBeat() {
  stopHeatBeat();
  sendHeatBeat();
  scheduler()->schedule(&ChatClubListener::sendHeatBeat, this, kHeartbeatInterval, false);
  scheduler()->schedule(&ChatClubListener::checkClubHeatBeat, this, kHeartbeatInterval, false);
}

void ChatClubListener::stopHeatBeat() {
  scheduler()->unschedule(&ChatClubListener::sendHeatBeat, this);
  scheduler()->unschedule(&ChatClubListener::checkClubHeatBeat, this);
}

void ChatClubListener::sendHeatBeat(float) { sendBytes(ShellReplies::idOnly(kHeartbeat)); }

void ChatClubListener::checkClubHeatBeat(float) {
  if (lastHeartbeat_ <= 0) return;
  if (static_cast<float>(TimeUtils::time() - lastHeartbeat_) > static_cast<float>(kSilenceSeconds)) {
    stopHeatBeat();
    g_SocketClub.reconnect();
  }
}

void ChatClubListener::socketDisconnected() {
  stopHeatBeat();
  ++reconnectCount_;
  if (reconnectCount_ <= kSilentRestarts) {
    g_SocketClub.start();
    return;
  }
  reconnectCount_ = 0;
  events()->dispatchCustomEvent(kSocketFailedEvent);
}

void ChatClubListener::tickTimeExpireDiffChatInfo(float) {}

void ChatClubListener::clear(bool dropAll) {
  reconnectCount_ = 0;
  lastHeartbeat_ = 0;
  // A connect still waiting for its 0.1 s would open the link that this ends.
  connectPending_ = false;
  scheduler()->unschedule(kConnectKey, this);
  stopHeatBeat();
  g_SocketClub.stop();
  g_SocketClub.clearServer();
  g_SocketClub.removeCallback(this);
  g_SocketClub.setConnectedCallback(nullptr);
  g_SocketClub.setDisconnectedCallback(nullptr);
  if (engine::HttpClient::hasInstance()) engine::HttpClient::getInstance()->removeRequestByTarget(this);
  if (dropAll) {
    newestChatTime_ = 0;
    newestExchangeTime_ = 0;
  }
}

void ChatClubListener::getClubSocket() {
  if (PlayerInfo::instance(true)->getCbId() == 0) return;
  GameController::instance(false)->reLoginHallSocket(true);
}

void ChatClubListener::joinClub() {
  getClubSocket();
  if (PlayerInfo::instance(true)->getCbId() != 0) RedPointInfo::instance(true)->closeRedPoint(kJoinClubPoint);
}

void ChatClubListener::exitClub() {
  clear(true);
  PlayerInfo* player = PlayerInfo::instance(true);
  player->setClubSocketId(0);
  player->setClubSocketHost(std::string());
  player->setClubSocketPort(0);
  events()->dispatchCustomEvent(kClubMessageEvent);
  if (player->getCbId() == 0) RedPointInfo::instance(true)->closeRedPoint(kClubChatPoint);
}
