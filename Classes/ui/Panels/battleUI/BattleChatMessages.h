#pragma once
// Typed chat and quick messages on the battle connection, and the chat line a
// received message becomes. Little-endian, fields back to back, no padding:
//   70002 typed chat   6 + n: int32 id, int16 scope (0 all players, else the
//                             sender's team: team only), n bytes of UTF-8 text
//   80002 its echo    22 + n: int32 id, int32 frame, int32 battle time (both
//                             stamped by the server), int64 sender id (the
//                             server's stamp), int16 scope, n bytes of text
//   70127 team signal    24: int32 id, int64 sender id, int16 kind, int16 team,
//                             float tile x, float tile y
// Quick messages are team signals of kinds 10001 to 10007.
#include <cstdint>
#include <string>
#include <vector>

class BattleLogic;

namespace battlechat {

constexpr int32_t kReqChat = 70002;
constexpr int32_t kChatEcho = 80002;
constexpr int32_t kReqTeamSignal = 70127;
constexpr unsigned kChatHeaderSize = 6;
constexpr unsigned kChatEchoHeaderSize = 22;
constexpr unsigned kTeamSignalSize = 24;
// The chat scope of a line to every player of the battle.
constexpr int16_t kScopeAll = 0;
constexpr int16_t kQuickMsgKindFirst = 10001;
constexpr int16_t kQuickMsgKindLast = 10007;

std::vector<uint8_t> encodeChat(int16_t scope, const std::string& text);
std::vector<uint8_t> encodeTeamSignal(int64_t playerId, int16_t kind, int16_t team, float tileX, float tileY);

// The signal kind of quick-message button `index`: 10000 + index for 2 to 7,
// 10001 for any other.
int16_t quickMsgKind(int index);

struct ChatEcho {
  int64_t senderId = 0;
  int16_t scope = 0;
  std::string text;  // the bytes after the header, at most what they hold
};

// False, with a log line, for a message shorter than its header.
bool readChatEcho(const void* data, unsigned length, ChatEcho& echo);

// The rich-text line of a chat message. The name and the text are player text:
// escaped, so they show as the characters they are and open no style. A line
// from another team, or to all players, carries the bracketed `allPrefix`; an
// enemy's name is in colour 161, a teammate's in 162.
std::string formatChatLine(const std::string& senderName, bool senderInLocalTeam, int16_t scope,
                           const std::string& text, const std::string& allPrefix);

// The chat list's line of an echo 80002 received in `battle`: false (no line)
// during a replay, after the end, while catching up, without data, for a
// message shorter than its header or from a sender the battle does not know.
// The local team is the player's (`PlayerInfo::getTeam`).
bool chatLineOf(BattleLogic* battle, const void* data, unsigned length, std::string& line);

}  // namespace battlechat
