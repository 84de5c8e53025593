/*
 * Holds the world chat's rooms and passes each new line on to the screens that show it. Socket
 * lines enter through recvChat into the current room, while system messages enter through
 * insertDiffChatInfo into a separate list of the room they name. The two lists are joined only
 * when getChatInfo builds its copy, so expireDiffChatInfo can rewrite a system message without
 * touching the socket's lines. Rooms are changed first and kWorldMessageEvent is sent afterwards,
 * so a listener that reads back at once finds the new state.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

#include "app/GameController.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/http/HttpClient.h"
#include "foundation/LanguageManager.h"
#include "foundation/TimeUtils.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "network/NetManager.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatRequests.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ClubChatMessages.h"

namespace {

constexpr const char* kTag = "ChatWorldListener";

engine::EventDispatcher* events() { return engine::Director::getInstance()->getEventDispatcher(); }

bool earlier(const HallChatList::ChatInfo& a, const HallChatList::ChatInfo& b) { return a.time < b.time; }

template <class T>
void keepNewest(std::vector<T>& items, size_t count) {
  // Drops from the front, so the items must already be sorted oldest first: 53 items with a count
  // of 50 lose the first three.
  if (items.size() > count) items.erase(items.begin(), items.end() - static_cast<std::ptrdiff_t>(count));
}

void announceMini(const std::string& name, const std::string& message, int32_t time, bool system) {
  HallMiniChatInfo::Info info;
  info.channel = HallChatList::ParentMode_World;
  info.name = name;
  info.message = message;
  info.time = time;
  info.system = system;
  // The event carries the address of a local record, so a listener has to copy whatever it wants
  // to keep.
  events()->dispatchCustomEvent(HallMiniChatInfo::kAddMiniMessageEvent, &info);
}

}  // namespace

ChatWorldListener::ChatWorldListener() {
  // Room 0 matches the initial nowRoomId_. Every other method only looks rooms up, so without this
  // entry lines would be dropped and no history asked for.
  rooms_[0] = RoomInfo{};
  g_SocketHall.addCallback(kHistoryAnswer, this, &ChatWorldListener::recvHistoryChat);
  g_SocketHall.addCallback(kChatLine, this, &ChatWorldListener::recvChat);
  events()->addCustomEventListener(
      GameController::kHallConnectedEvent, [this](engine::CustomEvent* event) { onSocketConnect(event); }, this);
}

ChatWorldListener::~ChatWorldListener() {
  // The handlers above hold a bare pointer to this object, so each registration is undone before
  // the rooms go.
  events()->removeEventListenersForOwner(this);
  g_SocketHall.removeCallback(this);
  if (engine::HttpClient::hasInstance()) engine::HttpClient::getInstance()->removeRequestByTarget(this);
  rooms_.clear();
}

std::vector<uint8_t> ChatWorldListener::lineRequest(const std::string& text) {
  std::vector<uint8_t> bytes = ChatRequests::withId(kSendLine);
  ChatRequests::putText(bytes, text);
  return bytes;
}

std::vector<uint8_t> ChatWorldListener::historyRequest(int32_t newestTime) {
  std::vector<uint8_t> bytes = ChatRequests::withId(kHistory);
  ChatRequests::putInt32(bytes, newestTime);
  return bytes;
}

void ChatWorldListener::reqHistoryChat() {
  const auto room = rooms_.find(nowRoomId_);
  if (room == rooms_.end()) return;
  ChatRequests::send(g_SocketHall, historyRequest(room->second.newestTime));
}

void ChatWorldListener::onSocketConnect(engine::CustomEvent*) { reqHistoryChat(); }

void ChatWorldListener::recvHistoryChat(void*, unsigned) {}

void ChatWorldListener::recvChat(void* msg, unsigned len) {
  const auto found = rooms_.find(nowRoomId_);
  if (found == rooms_.end()) return;
  ClubChatMessages::ChatLine read;
  if (!ClubChatMessages::readChatLineOrWarn(kTag, msg, len, read, ClubChatMessages::kWorldLayout)) return;
  RoomInfo& room = found->second;
  const HallChatList::ChatInfo line = ClubChatMessages::toChatInfo(read);
  ClubChatMessages::addLine(room.chatInfos, line, kMaxLines);
  // A late line must not pull the time back: with 500 held, a line of time 480 leaves 500, and the
  // next history request still starts there.
  room.newestTime = std::max(room.newestTime, line.time);
  events()->dispatchCustomEvent(kWorldMessageEvent);
  announceMini(line.name, line.message, line.time, line.playerId == 0);
}

ChatWorldListener::RoomInfo ChatWorldListener::getRoomInfo(int32_t id) const {
  const auto room = rooms_.find(id);
  if (room != rooms_.end()) return room->second;
  RoomInfo missing;
  missing.id = id;
  missing.state = -1;
  return missing;
}

std::vector<ChatWorldListener::RoomInfo> ChatWorldListener::getRoomInfoVec() const {
  std::vector<RoomInfo> all;
  for (const auto& entry : rooms_) all.push_back(entry.second);
  return all;
}

std::vector<HallChatList::ChatInfo> ChatWorldListener::getChatInfo(int32_t id) const {
  const auto room = rooms_.find(id);
  if (room == rooms_.end()) return {};
  std::vector<HallChatList::ChatInfo> lines = room->second.chatInfos;
  for (const DiffInfo& diff : room->second.diffInfos) lines.push_back(diff.info);
  // System messages were appended after the lines and the sort is stable, so at equal times a
  // player's line comes first. Up to 50 of each are merged, and the trim needs this order to drop
  // the oldest.
  std::stable_sort(lines.begin(), lines.end(), earlier);
  keepNewest(lines, kMaxLines);
  return lines;
}

void ChatWorldListener::insertDiffChatInfo(int32_t roomId, const std::string& message, int32_t time,
                                           const std::string& msgId) {
  const auto room = rooms_.find(roomId);
  // A message without an id could not be found again by expireDiffChatInfo, which ignores empty
  // ids too.
  if (msgId.empty() || room == rooms_.end()) return;
  DiffInfo diff;
  diff.msgId = msgId;
  diff.info.type = HallChatList::ChatInfo::kNotice;
  diff.info.time = time;
  diff.info.message = ClubChatMessages::kNoticeBound.cut(message);
  std::vector<DiffInfo>& diffs = room->second.diffInfos;
  diffs.push_back(diff);
  std::stable_sort(diffs.begin(), diffs.end(),
                   [](const DiffInfo& a, const DiffInfo& b) { return a.info.time < b.info.time; });
  keepNewest(diffs, kMaxLines);
  events()->dispatchCustomEvent(kWorldMessageEvent);
  announceMini(std::string(), diff.info.message, time, true);
}

void ChatWorldListener::expireDiffChatInfo(int32_t roomId, const std::string& msgId) {
  const auto room = rooms_.find(roomId);
  if (msgId.empty() || room == rooms_.end()) return;
  bool changed = false;
  for (DiffInfo& diff : room->second.diffInfos) {
    if (diff.msgId != msgId) continue;
    rapidjson::Document message;
    std::string error;
    if (!engine::JsonReader::parse(diff.info.message, message, &error) || !message.IsObject()) {
      IV_LOGW(kTag, "system message %s is not a JSON object: %s", msgId.c_str(), error.c_str());
      continue;
    }
    // AddMember does not look for an existing key, so removing it first keeps a message that is
    // expired twice from holding "Expire" two times.
    message.RemoveMember("Expire");
    message.AddMember("Expire", "1", message.GetAllocator());
    rapidjson::StringBuffer written;
    rapidjson::Writer<rapidjson::StringBuffer> writer(written);
    message.Accept(writer);
    diff.info.message = written.GetString();
    changed = true;
  }
  if (changed) events()->dispatchCustomEvent(kWorldMessageEvent);
}

void ChatWorldListener::sendChat(engine::Object* target, const std::string& text) {
  ChatRequests::send(g_SocketHall, lineRequest(text));
  const int32_t due = PlayerInfo::instance(true)->getDMCTime();
  if (due >= TimeUtils::getNativeTime()) return;
  // The new limit counts from the old one, not from the moment of the reply: with due 1000 and a
  // send at 1500, the reply sets 87400. The value is captured when sending, so a change made
  // meanwhile does not alter it.
  Model::RequestWithCallBack(
      target, kDailyChatRequest, std::string(),
      [due](const std::string&) { PlayerInfo::instance(true)->setDMCTime(due + kDailyWindowSeconds); },
      Model::SYNC_NONE);
}
