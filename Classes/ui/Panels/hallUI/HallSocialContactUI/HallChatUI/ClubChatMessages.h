#pragma once
// The reader of the chat lines the hall and alliance sockets bring: the world
// line (20201, 192 fixed bytes), the alliance line (20203, 196) and the
// private line (20205, 200), each a packed little-endian structure of fixed
// bytes, then the message bytes. The reader checks the fixed part first, reads
// each text only within its field, and takes no more message bytes than
// arrived (and none after a zero byte), so a short, oversized or lying
// message reads nothing outside itself. A message longer than its bound is
// cut before it is kept, so a line near the socket's frame cap costs what a
// typed one does: kNoticeBound for a line of sender 0 and for a player's
// JSON object (an exchange request) that fits it, kLineBound for any other
// line of a player.
//
// Whether a line's text is a JSON object (a notice, an exchange message) is
// decided once, by readLineObject over the text as it came, for every sender:
// the reader here, the alliance chat's listener, the chat cell and the input
// bar ask it, and never ask it of a text that was cut.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/fwd.h>

#include "foundation/TextBound.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatInputRules.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"

namespace ClubChatMessages {

constexpr int32_t kWorldLine = 20201;
constexpr int32_t kChatLine = 20203;
constexpr int32_t kPrivateLine = 20205;
constexpr unsigned kWorldLineFixedSize = 192;
constexpr unsigned kChatLineFixedSize = 196;
constexpr unsigned kPrivateLineFixedSize = 200;
constexpr unsigned kNameField = 50;
constexpr unsigned kOwnTitleField = 100;

// A player's line: what the chat input box lets a player send.
inline constexpr TextBound kLineBound{"chat line", ChatInputRules::kDefaultMaxLength,
                                      4 * ChatInputRules::kDefaultMaxLength};
// A line of sender 0 (a notice, an exchange request): the server's JSON object.
inline constexpr TextBound kNoticeBound{"chat notice", 0, TextBound::kUnspecifiedBytes};

// Where the fields of one kind of line lie. A private line carries the
// receiver in place of the sender's profile; only the alliance line carries a
// job. Offsets of 0 mark a field the kind lacks.
struct Layout {
  int32_t id;
  unsigned fixedSize;
  bool profile;
  unsigned clubJobOffset;
  unsigned receiverOffset;
  unsigned timeOffset;
  unsigned lengthOffset;
};

constexpr Layout kWorldLayout{kWorldLine, kWorldLineFixedSize, true, 0, 0, 184, 188};
constexpr Layout kClubLayout{kChatLine, kChatLineFixedSize, true, 184, 0, 188, 192};
constexpr Layout kPrivateLayout{kPrivateLine, kPrivateLineFixedSize, false, 0, 66, 192, 196};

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
  int64_t receiverId = 0;  // private lines only
  int32_t time = 0;
  std::string message;
};

// True when all of `text`, with JSON whitespace before and after it, is a
// JSON object of at most kNoticeBound's bytes and of at most the JSON
// reader's 512 levels; `object` then holds it, else it is null.
bool readLineObject(std::string_view text, rapidjson::Document& object);

// The text of a line from `sender` (0 for the server) as it is kept: cut to
// kNoticeBound or kLineBound as told above. Lines that come by another road
// (the private lines kept while the player was away) are bound by it too.
std::string boundMessage(int64_t sender, std::string_view text);

// False (the line untouched) for a null message or one shorter than the
// layout's fixed part. With `object`, the message as it came read by
// readLineObject: a JSON object, or null for any other text (the message
// then kept is that text cut, which is not read again), so that a reader of
// the line's JSON (an exchange request) need not parse it again.
bool readChatLine(const void* message, unsigned length, ChatLine& line, const Layout& layout = kClubLayout,
                  rapidjson::Document* object = nullptr);

// readChatLine, and on a short message a warning naming `who`, the message
// and its sizes.
bool readChatLineOrWarn(const char* who, const void* message, unsigned length, ChatLine& line,
                        const Layout& layout, rapidjson::Document* object = nullptr);

// The chat line record of a read line: a notice for sender 0, else a player
// message; the title in display text.
HallChatList::ChatInfo toChatInfo(const ChatLine& read);
// Adds `line` to `lines` in time order (equal times keep their order), keeps
// the newest `kept`, and brings the sender's other lines to its profile.
void addLine(std::vector<HallChatList::ChatInfo>& lines, const HallChatList::ChatInfo& line, size_t kept);

}  // namespace ClubChatMessages
