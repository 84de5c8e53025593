/*
 * Keeps the alliance chat link on g_SocketClub and holds what arrives over it: chat lines in one
 * list, notices and exchange requests in another. init schedules a short delay, connected then
 * registers the handlers and starts the socket, socketSuccess sends the login, and an accepted
 * answer asks for the history and starts the heartbeat. Incoming frames change the lists first and
 * then dispatch an event, so screens read the new state through getChatInfo. clear ends the link
 * at any stage; since the socket outlives this object and its handlers point back here, clear must
 * run before the object goes.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/GameController.h"
#include "app/ShellReplies.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/SettingsStore.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/TimeUtils.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "info/SettingInfo.h"
#include "network/NetManager.h"
#include "network/ProtocolRequest.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatRequests.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ClubChatMessages.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatCell.h"

namespace {

constexpr const char* kTag = "ChatClubListener";

// A plain flag and not a count, so it presumes one listener at a time.
bool g_listenerExists = false;

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }
engine::EventDispatcher* events() { return engine::Director::getInstance()->getEventDispatcher(); }

void sendBytes(const std::vector<uint8_t>& bytes) { ChatRequests::send(g_SocketClub, bytes); }

// 10204: the newest chat and exchange times seen.
std::vector<uint8_t> historyRequest(int32_t newestChatTime, int32_t newestExchangeTime) {
  // The id goes first, then the chat time, then the exchange time, and this order is the frame's
  // layout. After a full clear both times are 0.
  std::vector<uint8_t> bytes = ChatRequests::withId(ChatClubListener::kHistory);
  ChatRequests::putInt32(bytes, newestChatTime);
  ChatRequests::putInt32(bytes, newestExchangeTime);
  return bytes;
}

}  // namespace

ChatClubListener::ChatClubListener() {
  g_listenerExists = true;
  // Both listeners are registered with this object as owner, which lets the destructor remove them
  // in one call.
  events()->addCustomEventListener(kJoinClubEvent, [this](engine::CustomEvent*) { joinClub(); }, this);
  events()->addCustomEventListener(kExitClubEvent, [this](engine::CustomEvent*) { exitClub(); }, this);
}

ChatClubListener::~ChatClubListener() {
  // clear leaves the expiry tick running, because it must go on while the link is being renewed;
  // it is stopped here.
  scheduler()->unschedule(kExpiryKey, this);
  events()->removeEventListenersForOwner(this);
  clear(true);
  scheduler()->unscheduleAllForTarget(this);
  g_listenerExists = false;
}

bool ChatClubListener::exists() { return g_listenerExists; }

void ChatClubListener::init() {
  // Ends an earlier link but keeps the lines, notices and newest times, so init can be called
  // again to renew the link without emptying the chat.
  clear(false);
  const PlayerInfo* player = PlayerInfo::instance(true);
  if (player->getClubSocketHost().empty() || player->getClubSocketPort() == 0 || player->getCbId() == 0) return;
  connectPending_ = true;
  // Runs once. A second init within the delay takes the first one's timer away through clear, so
  // one connect is left.
  scheduler()->schedule([this](float dt) { connected(dt); }, this, kConnectDelay, 0, 0.0f, false, kConnectKey);
  scheduler()->schedule([this](float dt) { tickTimeExpireDiffChatInfo(dt); }, this, kExpiryInterval, false,
                        kExpiryKey);
}

void ChatClubListener::connected(float) {
  scheduler()->unschedule(kConnectKey, this);
  if (!connectPending_) return;
  connectPending_ = false;
  // Old server and handlers go first, so connecting again does not leave a handler registered
  // twice.
  g_SocketClub.clearServer();
  g_SocketClub.removeCallback(this);
  g_SocketClub.setConnectedCallback([this] { socketSuccess(); });
  g_SocketClub.setDisconnectedCallback([this] { socketDisconnected(); });
  const PlayerInfo* player = PlayerInfo::instance(true);
  g_SocketClub.setServer(player->getClubSocketHost(), static_cast<unsigned short>(player->getClubSocketPort()));
  g_SocketClub.addCallback(kKicked, this, &ChatClubListener::recvKickOffLine);
  g_SocketClub.addCallback(kLoginResult, this, &ChatClubListener::socketLogin);
  g_SocketClub.addCallback(kHistoryAnswer, this, &ChatClubListener::recvHistoryChat);
  g_SocketClub.addCallback(kChatLine, this, &ChatClubListener::recvChat);
  g_SocketClub.addCallback(kHeartbeatAnswer, this, &ChatClubListener::recvClubHeart);
  g_SocketClub.addCallback(kCommonPush, this, &ChatClubListener::recvCommonPush);
  // Starts last: the server and every handler must be in place before the link can report
  // anything.
  g_SocketClub.start();
}

void ChatClubListener::socketSuccess() {
  // The count of failures in a row goes on until the login is accepted: a
  // server that accepts and closes at once is a failure each time, and its
  // tenth is announced instead of a restart every frame.
  sendBytes(ShellReplies::hallLogin(PlayerInfo::instance(true)->getSPK_Club()));
}

void ChatClubListener::socketLogin(void* msg, unsigned len) {
  int32_t result = 0;
  // An unreadable answer counts as neither accepted nor refused: no heartbeat starts and the
  // failure count stays.
  if (!ShellReplies::readHallLoginResult(msg, len, result)) return;
  if (result != kLoginAccepted) {
    // A refusal is not retried: the link closes (the server and handlers
    // stay, so the alliance tab's manual retry connects and logs in again)
    // and the failure is announced at once.
    stopHeatBeat();
    g_SocketClub.stop();
    // A manual retry then begins with the full number of silent restarts.
    reconnectCount_ = 0;
    IV_LOGW(kTag, "the alliance socket refused the login (%d)", result);
    events()->dispatchCustomEvent(kSocketFailedEvent);
    return;
  }
  reconnectCount_ = 0;
  sendBytes(historyRequest(newestChatTime_, newestExchangeTime_));
  // Stamped before the heartbeat starts; a time left from the previous link could make the first
  // check see a long silence and reconnect a fresh link.
  lastHeartbeat_ = TimeUtils::time();
  startHeatBeat();
}

// The arrival alone counts as a sign of life; the content is not read.
void ChatClubListener::recvClubHeart(void*, unsigned) { lastHeartbeat_ = TimeUtils::time(); }

// Being kicked also empties the lines and notices, unlike the clear in init.
void ChatClubListener::recvKickOffLine(void*, unsigned) { clear(true); }

void ChatClubListener::recvHistoryChat(void*, unsigned) {}

void ChatClubListener::startHeatBeat() {
  // Stopping first keeps a repeated start from running two sets of timers. One heartbeat then goes
  // out at once, as the scheduled ones begin an interval later.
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
  // Zero means that no login has been accepted since the last clear, so there is nothing to
  // measure from.
  if (lastHeartbeat_ <= 0) return;
  if (static_cast<float>(TimeUtils::time() - lastHeartbeat_) > static_cast<float>(kSilenceSeconds)) {
    // The checks stay off while the link is renewed; the next accepted login starts them again
    // through socketLogin.
    stopHeatBeat();
    g_SocketClub.reconnect();
  }
}

void ChatClubListener::socketDisconnected() {
  stopHeatBeat();
  ++reconnectCount_;
  // The first kSilentRestarts failures in a row each start the socket again at once. The next one
  // is announced, sets the count back to 0 and starts nothing.
  if (reconnectCount_ <= kSilentRestarts) {
    g_SocketClub.start();
    return;
  }
  reconnectCount_ = 0;
  events()->dispatchCustomEvent(kSocketFailedEvent);
}

// --- Lines and notices ---

void ChatClubListener::recvChat(void* msg, unsigned len) {
  ClubChatMessages::ChatLine read;
  // The line's text as it came, read once as a JSON object for all that
  // follows: a line is an exchange message by this reading alone, whoever
  // sent it and whatever its kept (cut) text reads as.
  rapidjson::Document object;
  if (!ClubChatMessages::readChatLineOrWarn(kTag, msg, len, read, ClubChatMessages::kClubLayout, &object)) return;
  const HallChatList::ChatInfo line = ClubChatMessages::toChatInfo(read);

  if (HallChatCell::isExchangeMsg(object)) {
    std::string tradeId;
    int32_t endTime = 0;
    bool isNew = false;
    // Without a "Data" member the outputs keep their defaults, so the line goes to closeExchange
    // with an empty id and changes no notice.
    transExchangeJson(object, tradeId, endTime, isNew);
    // The frame's sender is the request's poster: a member's typed line
    // cannot pose as another's request, nor end one that is not its own.
    if (isNew) {
      addNotice(DiffInfoType_Exchange, tradeId, line.message, line.time, endTime, &line);
    } else {
      closeExchange(tradeId, line.playerId);
    }
    // Taking the larger time keeps a late, older line from moving the mark back. Exchange lines
    // have their own mark and do not enter chatLines_.
    newestExchangeTime_ = std::max(newestExchangeTime_, line.time);
    return;
  }

  // The line is stored before the event goes out, so a screen that re-reads on the event finds it.
  ClubChatMessages::addLine(chatLines_, line, kMaxChatLines);
  newestChatTime_ = std::max(newestChatTime_, line.time);
  openDotIfUnseen(line.time);
  events()->dispatchCustomEvent(kClubMessageEvent);
  announceMiniMessage(line);
}

void ChatClubListener::recvCommonPush(void* msg, unsigned len) {
  // A frame is a 4-byte id followed by JSON text. One of exactly 4 bytes passes here with empty
  // text and is logged below as no object.
  if (!msg || len < sizeof(int32_t)) return;
  // The view points into the frame and has no terminating zero, so its length is what bounds the
  // text.
  const std::string_view text(static_cast<const char*>(msg) + sizeof(int32_t), len - sizeof(int32_t));
  rapidjson::Document push;
  std::string error;
  if (!engine::JsonReader::parse(text, push, &error) || !push.IsObject()) {
    IV_LOGW(kTag, "push %d is not a JSON object: %s", kCommonPush, error.c_str());
    return;
  }
  const int32_t pushId = JsonSafeGetUtil<int32_t>::get(push, "PushId");
  const std::string msgId = JsonSafeGetUtil<std::string>::get(push, "PushBody", "MsgId");
  // Handled before the body is checked, since an expiry needs no more than the message id.
  if (pushId == kPushExpireNotice) {
    expireDiffChatInfo(DiffInfoType_Notice, msgId);
    return;
  }
  if (pushId != kPushNotice) return;
  rapidjson::Value* body = nullptr;
  const auto bodyMember = push.FindMember("PushBody");
  if (bodyMember != push.MemberEnd() && bodyMember->value.IsObject()) body = &bodyMember->value;
  // Without a body the iterator is a mere placeholder; the next test looks at body first and so
  // does not compare it.
  const auto dataMember = body ? body->FindMember("MsgData") : push.MemberEnd();
  if (!body || dataMember == body->MemberEnd() || !dataMember->value.IsObject()) {
    IV_LOGW(kTag, "push %d notice %s has no PushBody.MsgData object", kCommonPush, msgId.c_str());
    return;
  }
  rapidjson::Value& data = dataMember->value;
  const int32_t msgType = JsonSafeGetUtil<int32_t>::get(*body, "MsgType");
  const int32_t msgTime = JsonSafeGetUtil<int32_t>::get(*body, "MsgTime");
  const auto clubType = data.FindMember("clubType");
  // The type is written into the data because the notice keeps just this object's text. An
  // existing member is overwritten, as adding a second one would leave a duplicate key and a
  // lookup would find the old value.
  if (clubType != data.MemberEnd()) {
    clubType->value.SetInt(msgType);
  } else {
    // The data is part of the push document, so the new member must use that document's allocator.
    data.AddMember("clubType", msgType, push.GetAllocator());
  }
  rapidjson::StringBuffer written;
  rapidjson::Writer<rapidjson::StringBuffer> writer(written);
  data.Accept(writer);
  insertDiffChatInfo(DiffInfoType_Notice, msgId, std::string(written.GetString(), written.GetSize()), msgTime);
}

void ChatClubListener::insertDiffChatInfo(DiffInfoType type, const std::string& id, const std::string& message,
                                          int32_t time, const HallChatList::ChatInfo* poster) {
  if (id.empty()) return;
  // Stays the end time of an exchange whose text cannot be read. For a notice it has no effect, as
  // the expiry tick passes notices by.
  int32_t endTime = time;
  if (type == DiffInfoType_Exchange) {
    std::string tradeId;
    bool isNew = false;
    // Just the end time is used from here; the entry is kept under the id passed in, not under the
    // one read from the text.
    transExchangeJson(message, tradeId, endTime, isNew);
  }
  addNotice(type, id, message, time, endTime, poster);
}

void ChatClubListener::addNotice(DiffInfoType type, const std::string& id, const std::string& message, int32_t time,
                                 int32_t endTime, const HallChatList::ChatInfo* poster) {
  if (id.empty()) return;
  DiffInfo notice;
  notice.type = type;
  notice.id = id;
  notice.endTime = endTime;
  notice.info.type =
      type == DiffInfoType_Exchange ? HallChatList::ChatInfo::kExchangeRequest : HallChatList::ChatInfo::kNotice;
  notice.info.time = time;
  notice.info.message = message;
  if (type == DiffInfoType_Exchange) {
    // The poster's player id is what closeExchange later compares with the sender of a closing
    // line.
    if (poster) {
      notice.info.playerId = poster->playerId;
      notice.info.serverId = poster->serverId;
      notice.info.name = poster->name;
    }
  }
  // Entries are appended without a look for the same id, so an id sent twice is held twice until
  // its removal takes both.
  notices_.push_back(notice);
  // A time of -1 adds the entry without touching the red dot.
  if (time != -1) openDotIfUnseen(time);
  events()->dispatchCustomEvent(kClubMessageEvent);
  if (type == DiffInfoType_Notice) announceMiniMessage(notice.info);
}

// Matches by id alone, whatever the kind, and removes all entries that carry it. The event goes
// out just when something was removed, so an unknown id causes no redraw.
void ChatClubListener::expireDiffChatInfo(DiffInfoType, const std::string& id) {
  if (id.empty()) return;
  const auto removed =
      std::remove_if(notices_.begin(), notices_.end(), [&id](const DiffInfo& notice) { return notice.id == id; });
  if (removed == notices_.end()) return;
  notices_.erase(removed, notices_.end());
  events()->dispatchCustomEvent(kClubMessageEvent);
}

// Ends a request when kind, trade id and poster all match. If player 7 posted trade 15, a closing
// line for 15 from player 8 leaves it in place.
void ChatClubListener::closeExchange(const std::string& tradeId, int64_t sender) {
  if (tradeId.empty()) return;
  const auto removed = std::remove_if(notices_.begin(), notices_.end(), [&](const DiffInfo& notice) {
    return notice.type == DiffInfoType_Exchange && notice.id == tradeId && notice.info.playerId == sender;
  });
  if (removed == notices_.end()) return;
  notices_.erase(removed, notices_.end());
  events()->dispatchCustomEvent(kClubMessageEvent);
}

void ChatClubListener::tickTimeExpireDiffChatInfo(float) {
  const auto now = static_cast<int32_t>(SettingInfo::instance(true)->getServerTime());
  bool removedOne = true;
  while (removedOne) {
    removedOne = false;
    // Removing an entry changes the vector under this loop, so each removal breaks out and the
    // scan begins again until a pass finds nothing.
    for (const DiffInfo& notice : notices_) {
      // The end second still counts as open: with an end time of 100 the request stays at server
      // time 100 and goes at 101.
      if (notice.type == DiffInfoType_Exchange && notice.endTime < now) {
        // Copied because the removal shifts the entries, and a reference into the vector would
        // change while it is being compared.
        const std::string id = notice.id;
        expireDiffChatInfo(DiffInfoType_Exchange, id);
        removedOne = true;
        break;
      }
    }
  }
}

void ChatClubListener::transExchangeJson(const std::string& message, std::string& tradeId, int32_t& endTime,
                                         bool& isNew) {
  rapidjson::Document document;
  // Text that does not parse leaves the outputs as the caller set them.
  if (engine::JsonReader::parse(message, document)) transExchangeJson(document, tradeId, endTime, isNew);
}

void ChatClubListener::transExchangeJson(const rapidjson::Value& message, std::string& tradeId, int32_t& endTime,
                                         bool& isNew) {
  const rapidjson::Value* data = jsonMember(message, "Data");
  if (!data) return;
  // Notices are keyed by text, so trade 15 becomes "15". Opening and closing lines both pass
  // through here and thus give the same key.
  tradeId = std::to_string(JsonSafeGetUtil<int32_t>::get(*data, "TradeId"));
  endTime = JsonSafeGetUtil<int32_t>::get(*data, "EndTime");
  isNew = JsonSafeGetUtil<int32_t>::get(message, "Type") == HallChatCell::kNewExchangeType;
}

std::vector<HallChatList::ChatInfo> ChatClubListener::getChatInfo() const {
  std::vector<HallChatList::ChatInfo> lines = chatLines_;
  // The notices follow all chat lines whatever their times; the result is a copy and is not
  // sorted.
  for (const DiffInfo& notice : notices_) lines.push_back(notice.info);
  return lines;
}

int ChatClubListener::getExchangeNum() const {
  return static_cast<int>(std::count_if(notices_.begin(), notices_.end(),
                                        [](const DiffInfo& notice) { return notice.type == DiffInfoType_Exchange; }));
}

void ChatClubListener::openDotIfUnseen(int32_t time) {
  const int lastSeen = engine::SettingsStore::getInstance().getIntegerForKey(kSelectLastTimeKey, -1);
  // With no time stored the key reads -1 and any line opens the dot. With 100 stored, a line at
  // 100 counts as seen and one at 101 opens it.
  if (lastSeen == -1 || time > lastSeen) RedPointInfo::instance(true)->openRedPoint(kClubChatPoint);
}

void ChatClubListener::announceMiniMessage(const HallChatList::ChatInfo& line) const {
  HallMiniChatInfo::Info info;
  info.channel = HallChatList::ParentMode_Club;
  info.name = line.name;
  info.message = line.message;
  info.time = line.time;
  // Player id 0 marks a line that no player sent.
  info.system = line.playerId == 0;
  info.history = false;
  // The info lives on this stack frame, so a handler must copy what it wants to keep.
  events()->dispatchCustomEvent(HallMiniChatInfo::kAddMiniMessageEvent, &info);
}

// Ends the link and all that drives it, and can be called when nothing is running. With dropAll
// false the lines, notices and newest times survive for the next link.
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
  // Both callbacks capture this object and would be left pointing at it after its end.
  g_SocketClub.setConnectedCallback(nullptr);
  g_SocketClub.setDisconnectedCallback(nullptr);
  if (engine::HttpClient::hasInstance()) engine::HttpClient::getInstance()->removeRequestByTarget(this);
  if (dropAll) {
    // The times go together with the lines: kept alone, they would make the next history request
    // claim lines that are no longer held.
    newestChatTime_ = 0;
    newestExchangeTime_ = 0;
    chatLines_.clear();
    notices_.clear();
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
  // The link is closed before the address is wiped. With host and port empty, a later init returns
  // before it schedules a connect.
  clear(true);
  PlayerInfo* player = PlayerInfo::instance(true);
  player->setClubSocketId(0);
  player->setClubSocketHost(std::string());
  player->setClubSocketPort(0);
  // Sent after the lists are emptied, so open screens re-read an empty chat.
  events()->dispatchCustomEvent(kClubMessageEvent);
  if (player->getCbId() == 0) RedPointInfo::instance(true)->closeRedPoint(kClubChatPoint);
}
