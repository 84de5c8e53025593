#pragma once
// The keeper of the world chat. Its lines travel on the hall socket
// (g_SocketHall): every world line (20201) goes into the current room, whose
// newest 50 lines are kept in time order, each sender's lines showing the
// sender's latest profile. The hall's pushes add timed system messages to a
// room and later mark them expired; a room shows its lines and its system
// messages together, the newest 50 of both. After every hall-socket login the
// keeper asks (10202) for the lines newer than the newest it holds.
//
// One object for the process (registered in the singleton clear list, so a
// restart deletes it); its rooms outlive the chat window. Main thread only:
// the socket's handlers come from its receive pump.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "foundation/Singleton.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"

namespace engine {
class CustomEvent;
}

class ChatWorldListener : public engine::Object, public Singleton<ChatWorldListener> {
 public:
  // Hall socket messages.
  static constexpr int32_t kSendLine = 10201;
  static constexpr int32_t kHistory = 10202;
  static constexpr int32_t kChatLine = 20201;
  static constexpr int32_t kHistoryAnswer = 20202;
  // The daily chat report to the game server.
  static constexpr const char* kDailyChatRequest = "11004";
  static constexpr int32_t kDailyWindowSeconds = 86400;

  static constexpr const char* kWorldMessageEvent = "event_world_message";
  static constexpr size_t kMaxLines = 50;

  struct DiffInfo {
    std::string msgId;  // the push's "MsgId"
    HallChatList::ChatInfo info;
  };

  struct RoomInfo {
    int32_t id = 0;
    int32_t state = 0;  // -1 for a room that is not in the table
    int32_t newestTime = 0;
    std::vector<HallChatList::ChatInfo> chatInfos;
    std::vector<DiffInfo> diffInfos;
  };

  ChatWorldListener();
  ~ChatWorldListener() override;

  // Sends 10202 with the newest time of the current room (nothing for a room
  // that is not in the table).
  void reqHistoryChat();
  void onSocketConnect(engine::CustomEvent* event);

  // Handlers of the hall socket.
  void recvChat(void* msg, unsigned len);
  void recvHistoryChat(void* msg, unsigned len);

  RoomInfo getRoomInfo(int32_t id) const;
  std::vector<RoomInfo> getRoomInfoVec() const;
  // The room's lines and system messages in time order, the newest 50.
  std::vector<HallChatList::ChatInfo> getChatInfo(int32_t id) const;
  // Adds a timed system message (a JSON object text); an empty id or an
  // unknown room adds nothing.
  void insertDiffChatInfo(int32_t roomId, const std::string& message, int32_t time, const std::string& msgId);
  // Marks every system message of the id with "Expire":"1", in place.
  void expireDiffChatInfo(int32_t roomId, const std::string& msgId);

  int32_t getNowRoomId() const { return nowRoomId_; }
  void setNowRoomId(int32_t id) { nowRoomId_ = id; }

  // The world tab's send: 10201 with the text, then the daily chat report
  // "11004" (for `target`) once the day window from the DMC time has passed;
  // its reply, whatever it says, moves the window to that DMC time + 86400.
  static void sendChat(engine::Object* target, const std::string& text);

  // Request payloads, the id as int32 little-endian.
  static std::vector<uint8_t> lineRequest(const std::string& text);
  static std::vector<uint8_t> historyRequest(int32_t newestTime);

 private:
  std::map<int32_t, RoomInfo> rooms_;
  int32_t nowRoomId_ = 0;
};
