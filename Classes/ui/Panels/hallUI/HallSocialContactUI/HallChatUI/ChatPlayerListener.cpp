/*
 * Feeds private chat lines into the FriendChatInfo store from two sources: live frames on the hall
 * socket and the game server's reply with the lines missed while away. Both paths store first and
 * dispatch the friend message event afterwards, so a view that reads the store on that event finds
 * the new lines. `init` must run before live frames arrive here, while the fetch after a hall
 * login is hooked up by the constructor. The static functions at the end build and read the raw
 * payloads and touch no state.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatPlayerListener.h"

#include <rapidjson/document.h>

#include <cstdlib>

#include "app/GameController.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/events/EventDispatcher.h"
#include "engine/http/HttpClient.h"
#include "foundation/JsonSafeGetUtil.h"
#include "info/FriendChatInfo.h"
#include "info/PackedRecord.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "network/Model.h"
#include "network/NetManager.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatRequests.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ClubChatMessages.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"

namespace {

constexpr const char* kTag = "ChatPlayerListener";

engine::EventDispatcher* events() { return engine::Director::getInstance()->getEventDispatcher(); }

// The server id the store holds for a partner, or `fallback` when it has none.
int32_t storedServerId(int64_t partner, int32_t fallback) {
  // A linear search by player id; the first match wins.
  for (const FriendChatInfo::ChatedPlayer& chated : FriendChatInfo::instance(true)->getChatedPlayerIds()) {
    if (chated.playerId == partner) return chated.playerSId;
  }
  return fallback;
}

}  // namespace

ChatPlayerListener::ChatPlayerListener() {
  // Registered with this object as owner, which is how the destructor finds and removes it;
  // `clear` does not touch it.
  events()->addCustomEventListener(
      GameController::kHallConnectedEvent, [this](engine::CustomEvent* event) { getOffLineChat(event); }, this);
}

ChatPlayerListener::~ChatPlayerListener() {
  clear();
  events()->removeEventListenersForOwner(this);
  // The reply callback captures `this`, so a request still pending must go before the object does.
  if (engine::HttpClient::hasInstance()) engine::HttpClient::getInstance()->removeRequestByTarget(this);
}

void ChatPlayerListener::init() {
  // Clearing first keeps a repeated `init` from leaving two registrations of the handler.
  clear();
  g_SocketHall.addCallback(kChatLine, this, &ChatPlayerListener::recvChat);
  getOffLineChat(nullptr);
}

void ChatPlayerListener::clear() { g_SocketHall.removeCallback(this); }

void ChatPlayerListener::getOffLineChat(engine::CustomEvent*) {
  Model::RequestWithCallBack(
      this, kOffLineRequest, std::string(), [this](const std::string& reply) { offLineChatRtn(reply); },
      Model::SYNC_NONE);
}

std::vector<ChatPlayerListener::OffLineLine> ChatPlayerListener::readOffLineLines(const std::string& reply) {
  std::vector<OffLineLine> read;
  rapidjson::Document document;
  // Each level is checked before it is entered, so a failed or malformed reply gives an empty
  // list.
  if (!engine::JsonReader::parse(reply, document, nullptr) || !document.IsObject()) return read;
  const auto data = document.FindMember("data");
  if (data == document.MemberEnd() || !data->value.IsObject()) return read;
  const auto msg = data->value.FindMember("Msg");
  if (msg == data->value.MemberEnd() || !msg->value.IsArray()) return read;
  for (const rapidjson::Value& sender : msg->value.GetArray()) {
    if (!sender.IsObject()) continue;
    const auto id = sender.FindMember("I");
    const auto serverId = sender.FindMember("SID");
    const auto lines = sender.FindMember("L");
    // A sender missing any of the three members is dropped with all its lines, while a bad line
    // further down costs only itself.
    if (id == sender.MemberEnd() || !id->value.IsString() || serverId == sender.MemberEnd() ||
        !serverId->value.IsInt() || lines == sender.MemberEnd() || !lines->value.IsArray()) {
      continue;
    }
    const int64_t playerId = std::strtoll(id->value.GetString(), nullptr, 10);
    for (const rapidjson::Value& line : lines->value.GetArray()) {
      if (!line.IsObject()) continue;
      const auto time = line.FindMember("T");
      const auto text = line.FindMember("M");
      if (time == line.MemberEnd() || !time->value.IsInt() || text == line.MemberEnd() || !text->value.IsString()) {
        continue;
      }
      read.push_back({playerId, serverId->value.GetInt(), time->value.GetInt(),
                      ClubChatMessages::boundMessage(playerId, jsonStringView(text->value))});
    }
  }
  return read;
}

void ChatPlayerListener::offLineChatRtn(const std::string& reply) {
  const std::vector<OffLineLine> lines = readOffLineLines(reply);
  // A reply without usable lines lights no dot and announces nothing.
  if (lines.empty()) return;
  for (const OffLineLine& line : lines) {
    FriendChatInfo::instance(true)->insertChat(line.playerId, line.serverId, line.message, line.time,
                                               FriendChatInfo::Recv);
  }
  RedPointInfo::instance(true)->openRedPoint(kPrivateChatPoint);
  // One event covers the whole batch, however many lines were stored.
  events()->dispatchCustomEvent(kFriendMessageEvent);
}

void ChatPlayerListener::recvChat(void* msg, unsigned len) {
  const int64_t self = PlayerInfo::instance(true)->getPlayerId();
  // With the player's own id still 0, an echo could not be told from a partner's line, so the
  // frame is dropped.
  if (!msg || self == 0) return;
  ClubChatMessages::ChatLine read;
  if (!ClubChatMessages::readChatLineOrWarn(kTag, msg, len, read, ClubChatMessages::kPrivateLayout)) return;
  // The conversation is filed under the other party: for player 7, a frame from 9 to 7 goes under
  // 9 as received, and one from 7 to 9 goes under 9 as sent.
  const bool incoming = read.playerId != self;
  if (incoming) {
    FriendChatInfo::instance(true)->insertChat(read.playerId, read.serverId, read.message, read.time,
                                               FriendChatInfo::Recv);
    RedPointInfo::instance(true)->openRedPoint(kPrivateChatPoint);
  } else {
    // The frame names only the sender's server, which for an echo is the
    // player's own: the partner keeps the server the store knows it by.
    FriendChatInfo::instance(true)->insertChat(read.receiverId, storedServerId(read.receiverId, read.serverId),
                                               read.message, read.time, FriendChatInfo::Req);
  }
  events()->dispatchCustomEvent(kFriendMessageEvent);
  // The player's own echo has updated the store by now; it goes no further, to neither the dot nor
  // the mini chat.
  if (!incoming) return;
  HallMiniChatInfo::Info info;
  info.channel = HallChatList::ParentMode_Private;
  info.name = read.name;
  info.message = read.message;
  info.time = read.time;
  // The event carries a pointer to a local, so a listener has to copy whatever it keeps.
  events()->dispatchCustomEvent(HallMiniChatInfo::kAddMiniMessageEvent, &info);
}

// Four bytes of message id, eight of receiver, then the text, whose length follows from the
// payload's size: "hi" makes 14 bytes.
std::vector<uint8_t> ChatPlayerListener::lineRequest(int64_t receiverId, const std::string& text) {
  std::vector<uint8_t> bytes = ChatRequests::withId(kSendLine);
  ChatRequests::putInt64(bytes, receiverId);
  ChatRequests::putText(bytes, text);
  return bytes;
}

std::vector<uint8_t> ChatPlayerListener::onlineQuery(const std::vector<int64_t>& playerIds) {
  // An empty result means there is nothing to ask, rather than a query made of the id alone.
  if (playerIds.empty()) return {};
  std::vector<uint8_t> bytes = ChatRequests::withId(kOnlineQuery);
  for (const int64_t id : playerIds) ChatRequests::putInt64(bytes, id);
  return bytes;
}

std::vector<int64_t> ChatPlayerListener::readOnlineAnswer(const void* msg, unsigned len) {
  std::vector<int64_t> ids;
  if (!msg || len < sizeof(int32_t)) return ids;
  const auto* bytes = static_cast<const uint8_t*>(msg);
  // The ids follow the four-byte message id with no count, so their number comes from the length:
  // 20 bytes hold two ids, at offsets 4 and 12. A tail shorter than eight bytes is ignored.
  for (unsigned offset = sizeof(int32_t); offset + sizeof(int64_t) <= len; offset += sizeof(int64_t)) {
    ids.push_back(packed::at<int64_t>(bytes, offset));
  }
  return ids;
}
