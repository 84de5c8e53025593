#pragma once
// The reader of the alliance socket's chat message (20203): a packed
// little-endian structure of 196 fixed bytes, then the message bytes. The
// reader checks the fixed part first, reads each text only within its field,
// and takes no more message bytes than arrived (and none after a zero byte),
// so a short, oversized or lying message reads nothing outside itself.
#include <cstdint>
#include <string>

namespace ClubChatMessages {

constexpr int32_t kChatLine = 20203;
constexpr unsigned kChatLineFixedSize = 196;
constexpr unsigned kNameField = 50;
constexpr unsigned kOwnTitleField = 100;

struct ChatLine {
  std::string name;
  int64_t playerId = 0;  // 0 for a system line
  int32_t serverId = 0;
  int16_t sex = 0;
  int32_t head = 0;
  int32_t headWindow = 0;
  int32_t militaryRank = 0;
  int32_t titleId = 0;
  std::string ownTitle;
  int32_t clubJob = 0;
  int32_t time = 0;
  std::string message;
};

// False (the line untouched) for a null message or one shorter than the fixed part.
bool readChatLine(const void* message, unsigned length, ChatLine& line);

}  // namespace ClubChatMessages
