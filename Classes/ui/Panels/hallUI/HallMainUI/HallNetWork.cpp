/*
 * Receives the hall socket's pushes and turns them into changes of player data, red points, chat
 * lines, pop-ups and events. Creating the object registers the two socket callbacks, and
 * destroying it withdraws them together with the timer and open requests. Common pushes pass
 * through recvCommonPush, which parses the text and picks a handler by push id; the handlers write
 * the data first and announce it afterwards, so listeners read the new values. Separately, a
 * design countdown ticks once a second, and at its end a server request decides between a new
 * countdown and the red point.
 */
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"

#include <rapidjson/document.h>
#include <optional>

#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "app/GameController.h"
#include "engine/base/Director.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/http/HttpClient.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "login/LoginManager.h"
#include "network/Model.h"
#include "network/NetManager.h"
#include "ui/Panels/hallUI/HallMainUI/HallInvateBattleUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallPushReaders.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"

namespace {

constexpr const char* kTag = "HallNetWork";
constexpr float kTickSeconds = 1.0f;
constexpr unsigned kIdBytes = 4;
// The world channel of the system messages.
constexpr int32_t kWorldChannel = 0;

// The event carries a bare pointer, so sender and listeners must agree on its type.
void announce(const char* event, void* data = nullptr) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, data);
}

// An integer member, 0 when absent or of another kind.
int intOf(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* member = jsonMember(object, name);
  // IsInt also fails for text such as "5", for 5.0 and for numbers beyond the int range; all of
  // these read as 0.
  return member != nullptr && member->IsInt() ? member->GetInt() : 0;
}

// The language key of a kick-off reason; null for a reason without text.
const char* kickOffKey(int32_t reason) {
  switch (reason) {
    case 1: return "login_disconnect_somewhere";
    case 2: return "login_disconnect_maintain";
    case 3: return "login_disconnect_locked";
    case 4: return "login_disconnect_tickDown";
    default: return nullptr;
  }
}

engine::Scheduler& scheduler() { return *engine::Director::getInstance()->getScheduler(); }

}  // namespace

// The socket keeps a pointer to this object from here on, which the destructor has to take back.
HallNetWork::HallNetWork() {
  g_SocketHall.addCallback(kKickOffPush, this, &HallNetWork::recvKickOffLine);
  g_SocketHall.addCallback(kCommonPush, this, &HallNetWork::recvCommonPush);
}

HallNetWork::~HallNetWork() {
  // Socket, scheduler and HTTP client each may hold this object as a target, so all three are
  // cleared before it goes.
  g_SocketHall.removeCallback(this);
  closeTimeSchedule();
  // Asks first whether the client exists, so that destruction does not create one merely to clean
  // it.
  if (engine::HttpClient::hasInstance()) engine::HttpClient::getInstance()->removeRequestByTarget(this);
}

void HallNetWork::setDrawDesinginginfo(int designId, int secondsLeft) {
  // Stops a running countdown first, so at most one ticks at a time.
  closeTimeSchedule();
  // Zero means no countdown: listeners are told design 0 with 0 seconds, whatever id was given,
  // while the id itself is still stored.
  if (secondsLeft == 0) {
    announceTime(0, 0);
    designId_ = designId;
    secondsLeft_ = 0;
    return;
  }
  designId_ = designId;
  secondsLeft_ = secondsLeft;
  // A negative time is stored but starts no ticking.
  if (secondsLeft > 0) scheduler().schedule(&HallNetWork::timeCount, this, kTickSeconds, false);
}

void HallNetWork::timeCount(float dt) {
  // The result is cut to whole seconds: 90 less a dt of 1.0 gives 89, and 90 less 1.02 gives
  // 88.98, stored as 88. A late tick can overshoot, as 1 less 3 gives -2, hence the <= 0 below.
  secondsLeft_ = static_cast<int32_t>(static_cast<double>(secondsLeft_) - static_cast<double>(dt));
  if (secondsLeft_ <= 0) {
    // Stopped before the request goes out, so that the end of a countdown asks the server once.
    closeTimeSchedule();
    Model::RequestWithCallBack(
        this, kDesignResultRequest, std::string(), [this](const std::string& reply) { checkDesingPack(reply); },
        Model::SYNC_NONE);
  }
  // Announced on each tick, the last one included, without waiting for the server's reply.
  announceTime(designId_, secondsLeft_);
}

void HallNetWork::closeTimeSchedule() { scheduler().unschedule(&HallNetWork::timeCount, this); }

void HallNetWork::checkDesingPack(const std::string& reply) {
  const hallpush::DesignResult result = hallpush::readDesignResult(reply);
  // A further countdown restarts the timer and leaves the red point untouched. Otherwise the red
  // point is opened for a waiting result and closed when there is none.
  if (result.countdown) {
    setDrawDesinginginfo(result.designId, result.secondsLeft);
    return;
  }
  RedPointInfo* dots = RedPointInfo::instance(true);
  if (result.waiting) {
    dots->openRedPoint(kDesignPoint);
  } else {
    dots->closeRedPoint(kDesignPoint);
  }
}

void HallNetWork::announceTime(int32_t designId, int32_t secondsLeft) {
  // Lives on the stack, so a listener must copy the values during the dispatch and not keep the
  // pointer.
  DesignTime time{designId, secondsLeft};
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kDesignTimeEvent, &time);
}

void HallNetWork::recvKickOffLine(void* msg, unsigned len) {
  if (msg == nullptr) return;
  // A frame too short for its reason is still the server's sign-out: it shows
  // the box of an unknown reason, with no text.
  const int32_t reason = hallpush::readKickOffReason(msg, len);
  LanguageManager* language = LanguageManager::instance(true);
  const char* key = kickOffKey(reason);
  _MsgData box;
  box.msgType = 1;
  box.title = language->getLanguage("messageBoxTip");
  box.content = key != nullptr ? language->getLanguage(key) : std::string();
  box.okText = language->getLanguage("common_reLoginGame");
  // The box cannot be dismissed, which leaves its OK button, and so the logout, as the way on.
  box.closable = false;
  box.okCallback = [] {
    // Looked up when the button is pressed instead of being captured, since the login manager may
    // not exist by then.
    if (LoginManager* login = LoginManager::current()) login->setLoginState(LoginManager::LOGOUT);
  };
  PopUpViewManager::showMessage(box);
  // Both connections are closed without waiting for the player's answer to the box.
  GameController* controller = GameController::instance(true);
  controller->closeMatchSocket(false);
  controller->closeHallSocket();
  ChatClubListener::instance(true)->clear(true);
  announce(kLoginProgressStopEvent);
}

void HallNetWork::recvCommonPush(void* msg, unsigned len) {
  if (msg == nullptr) return;
  // The text follows a 4-byte id, so a push needs at least 5 bytes to carry any.
  if (len <= kIdBytes) {
    IV_LOGW(kTag, "hall push %d of %u bytes carries no text; dropped", kCommonPush, len);
    return;
  }
  rapidjson::Document document;
  if (!hallpush::readCommonPush(msg, len, document)) return;
  const int pushId = hallpush::pushIdOf(document);
  // System messages are handled before the body is extracted, because their reader takes the whole
  // document.
  if (pushId == kSystemMessagePush) {
    resSystemMsg(document);
    return;
  }
  const rapidjson::Value* body = jsonObjectMember(document, "PushBody");
  // Stands in for a missing PushBody, so the handlers can look up members without a null check;
  // each intOf then gives 0.
  static const rapidjson::Value kEmpty(rapidjson::kObjectType);
  const rapidjson::Value& pushBody = body != nullptr ? *body : kEmpty;
  PlayerInfo* player = PlayerInfo::instance(true);
  switch (pushId) {
    case kRedPointPush:
      RedPointInfo::instance(true)->socketInfo(pushBody);
      break;
    case kInvitationPush:
      resMatchInvite(pushBody);
      break;
    case kSystemMessageExpiredPush:
      resSystemMsgExpire(pushBody);
      break;
    case kAlliancePush:
      resClubId(pushBody);
      break;
    case kMilitaryRankPush: {
      const int rank = intOf(pushBody, "PP");
      // An unchanged rank sends no event and spares the listeners a refresh.
      if (rank == player->getMilitaryRank()) break;
      player->setMilitaryRank(rank);
      announce(kPlayerInfoEvent);
      break;
    }
    // Adds to the balances, and a negative number lowers them: 100 diamonds with {"1": 30} become
    // 130. An absent member adds 0.
    case kCurrencyAddedPush:
      player->setDiamond(player->getDiamond() + intOf(pushBody, "1"));
      player->setCrystal(player->getCrystal() + intOf(pushBody, "2"));
      player->setGold(player->getGold() + intOf(pushBody, "3"));
      announce(kPlayerInfoEvent);
      break;
    // Replaces the balances, so here an absent member sets its currency to 0. One event follows
    // after all three are written.
    case kCurrencySetPush:
      player->setDiamond(intOf(pushBody, "1"));
      player->setCrystal(intOf(pushBody, "2"));
      player->setGold(intOf(pushBody, "3"));
      announce(kPlayerInfoEvent);
      break;
    case kGrowthLevelPush:
      resGrowUpData(pushBody);
      break;
    default:
      break;  // 5, 8, 9, none and unknown kinds
  }
}

void HallNetWork::resSystemMsg(const rapidjson::Value& document) {
  // A message without its content object or its text id cannot be shown or
  // expired later: dropped.
  const std::optional<hallpush::SystemMessage> message = hallpush::readSystemMessage(document);
  if (!message) return;
  // The message id is stored with the line so that resSystemMsgExpire can remove it from the same
  // channel later.
  ChatWorldListener::instance(true)->insertDiffChatInfo(kWorldChannel, message->content, message->time, message->id);
}

void HallNetWork::resMatchInvite(const rapidjson::Value& body) {
  // An unreadable invitation is ignored, and showUI itself refuses one outside the hall scene.
  if (const std::optional<HallInvateBattleUI::InvateInfo> info = hallpush::readInvitation(body)) {
    HallInvateBattleUI::showUI(*info);
  }
}

void HallNetWork::resSystemMsgExpire(const rapidjson::Value& body) {
  const rapidjson::Value* id = jsonMember(body, "MsgId");
  // The id must be text; a numeric MsgId is ignored.
  if (id == nullptr || !id->IsString()) return;
  ChatWorldListener::instance(true)->expireDiffChatInfo(kWorldChannel, id->GetString());
}

void HallNetWork::resClubId(const rapidjson::Value& body) {
  PlayerInfo* player = PlayerInfo::instance(true);
  // Zero stands for no club, so a body without CID counts as leaving.
  const int clubId = intOf(body, "CID");
  player->setCbId(clubId);
  // Read apart from intOf because an absent CJ must keep the stored value instead of setting it to
  // 0.
  if (const rapidjson::Value* job = jsonMember(body, "CJ"); job != nullptr && job->IsInt()) {
    player->setCbIdJ(job->GetInt());
  }
  // Handed as an engine object, as every listener of the event reads it.
  announce(kAllianceEvent, static_cast<engine::Object*>(engine::Integer::create(clubId)));
  // Sent after the general event, so listeners of that one hear of the new id first.
  announce(clubId != 0 ? kJoinClubEvent : kExitClubEvent);
}

void HallNetWork::resGrowUpData(const rapidjson::Value& body) {
  PlayerInfo* player = PlayerInfo::instance(true);
  // Both values are totals that replace the stored ones; a missing member writes 0.
  player->setGrowUpLv(intOf(body, "LV"));
  player->setExp(intOf(body, "LVEXP"));
  announce(kPlayerInfoEvent);
}
