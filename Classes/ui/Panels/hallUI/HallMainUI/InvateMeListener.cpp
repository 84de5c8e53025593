/*
 * Asks the hall server for the room of an invitation and, once the reply grants it, points the
 * match socket at the address in that reply. Control comes in through the hall socket callback and
 * three connection events, and state_ decides which of them have an effect. last_ keeps the
 * request that is running, so that a new hall connection can send it again.
 */
#include "ui/Panels/hallUI/HallMainUI/InvateMeListener.h"

#include <string>

#include "Common/component/MessageTip.h"
#include "app/GameController.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "foundation/LanguageManager.h"
#include "foundation/TimeUtils.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "network/NetManager.h"

namespace {

constexpr int16_t kGranted = 1;
constexpr int16_t kWaitRefusal = 11;
constexpr float kReconnectDelay = 0.1f;

engine::EventDispatcher& events() { return *engine::Director::getInstance()->getEventDispatcher(); }

void refusalToast(const MatchMessages::RoomsAddress& reply) {
  LanguageManager* language = LanguageManager::instance(true);
  std::string text;
  // The negated status becomes the key's suffix: -2 looks up "battle_invate_error2". A status
  // outside the three handled here, such as the 0 set for an unreadable reply, gets the key
  // without a number.
  if (reply.status == -1 || reply.status == -2) {
    text = language->getLanguage("battle_invate_error" + std::to_string(-reply.status));
  } else if (reply.status == kWaitRefusal) {
    text = language->getLanguage("matchErrorStatus_11", TimeUtils::Util_getTimeToDayHourMinSec(reply.waitSeconds));
  } else {
    text = language->getLanguage("battle_invate_error");
  }
  MessageTip::addShowErrorTip(text.c_str(), 1, 2.0f);
}

}  // namespace

InvateMeListener::InvateMeListener() {
  g_SocketHall.addCallback(MatchMessages::kGoRoomReply, this, &InvateMeListener::recvGoRoom);
  // The lambdas hold a plain this, so each listener is registered with this as its owner; the
  // destructor removes them by that owner.
  events().addCustomEventListener(
      GameController::kHallConnectedEvent, [this](engine::CustomEvent* event) { hallSocketConnected(event); }, this);
  events().addCustomEventListener(
      GameController::kMatchConnectedEvent, [this](engine::CustomEvent* event) { matchSocketConnected(event); }, this);
  events().addCustomEventListener(
      GameController::kMatchLostEvent, [this](engine::CustomEvent* event) { matchSocketLost(event); }, this);
}

InvateMeListener::~InvateMeListener() {
  g_SocketHall.removeCallback(this);
  events().removeEventListenersForOwner(this);
}

void InvateMeListener::goRoom(const GoRoomInfo& info) {
  PlayerInfo* player = PlayerInfo::instance(true);
  if (!player->canOpenBattle(true) || !player->canOpenMultiplayerFight(true)) return;
  if (info.empty() || state_ != kIdle) return;
  last_ = info;
  state_ = kWaitingReply;
  g_SocketHall.send(MatchMessages::goRoom(info.inviteType, info.roomId, info.matchServerId,
                                          static_cast<int16_t>(info.roomType)));
}

void InvateMeListener::recvGoRoom(void* msg, unsigned len) {
  if (state_ != kWaitingReply) return;
  MatchMessages::RoomsAddress reply;
  // An unreadable reply gets status 0, which is not kGranted, so it ends as a refusal and leaves
  // the state idle.
  if (!MatchMessages::readRoomsAddress(msg, len, reply)) reply.status = 0;
  if (reply.status != kGranted) {
    refusalToast(reply);
    state_ = kIdle;
    return;
  }
  state_ = kConnecting;
  PlayerInfo::instance(true)->setMatchToken(reply.token);
  GameController* controller = GameController::instance(true);
  if (controller->setMatchSocketHostAndPost(reply.host.c_str(), reply.port)) {
    controller->closeMatchSocket(true);
    controller->toMatchSocketDelayConnect(kReconnectDelay);
  } else {
    controller->toMatchSocketConnect(0.0f);
  }
}

void InvateMeListener::hallSocketConnected(engine::CustomEvent*) {
  if (state_ <= kIdle) return;
  // goRoom returns at once unless the state is idle, so the state is reset first. The player
  // checks run again too; if one fails now, nothing is sent and the exchange stays ended.
  state_ = kIdle;
  goRoom(last_);
}

void InvateMeListener::matchSocketConnected(engine::CustomEvent*) { state_ = kIdle; }

void InvateMeListener::matchSocketLost(engine::CustomEvent*) {
  // A loss while waiting for the reply changes nothing, because that reply comes over the hall
  // socket.
  if (state_ == kConnecting) state_ = kIdle;
}
