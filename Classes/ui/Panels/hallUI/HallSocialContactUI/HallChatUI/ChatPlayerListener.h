#pragma once
// The receiver of the private chat. Its lines travel on the hall socket
// (g_SocketHall) as 20205: a line from another player is stored as received
// under the sender, lights the private chat's dot and goes to the hall's mini
// chat; the echo of the player's own line is stored as sent under the
// receiver. Lines that came while the player was away are fetched from the
// game server ("11101") when the hall is built and after every hall-socket
// login. Every change of the store is announced.
//
// One object for the process (registered in the singleton clear list). Main
// thread only: the socket's handlers come from its receive pump.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "foundation/Singleton.h"

namespace engine {
class CustomEvent;
}

class ChatPlayerListener : public engine::Object, public Singleton<ChatPlayerListener> {
 public:
  static constexpr int32_t kSendLine = 10205;
  static constexpr int32_t kOnlineQuery = 10206;
  static constexpr int32_t kChatLine = 20205;
  static constexpr int32_t kOnlineAnswer = 20206;
  static constexpr const char* kOffLineRequest = "11101";
  static constexpr const char* kFriendMessageEvent = "event_friend_message";
  // The private chat's dot.
  static constexpr int kPrivateChatPoint = 101;

  ChatPlayerListener();
  ~ChatPlayerListener() override;

  // Drops the old 20205 registration, registers it again and fetches the
  // offline lines.
  void init();
  // Removes this object's hall-socket handlers.
  void clear();
  void getOffLineChat(engine::CustomEvent* event);
  void offLineChatRtn(const std::string& reply);
  void recvChat(void* msg, unsigned len);

  // One line of the "11101" reply.
  struct OffLineLine {
    int64_t playerId = 0;
    int32_t serverId = 0;
    int32_t time = 0;
    std::string message;
  };
  // The lines of a "11101" reply, sender by sender in order; senders and
  // lines with a member missing or of the wrong kind are skipped.
  static std::vector<OffLineLine> readOffLineLines(const std::string& reply);

  // Request payloads, the id as int32 little-endian: a line to `receiverId`,
  // and the online query for the partners (none for an empty list).
  static std::vector<uint8_t> lineRequest(int64_t receiverId, const std::string& text);
  static std::vector<uint8_t> onlineQuery(const std::vector<int64_t>& playerIds);
  // The online ids of a 20206 answer; empty for a short one.
  static std::vector<int64_t> readOnlineAnswer(const void* msg, unsigned len);
};
