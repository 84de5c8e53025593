#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ClubChatMessages.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "foundation/LanguageManager.h"
#include "info/PackedRecord.h"

namespace ClubChatMessages {

using packed::at;

bool readLineObject(std::string_view text, rapidjson::Document& object) {
  if (text.size() <= kNoticeBound.maxBytes() && engine::JsonReader::parse(text, object) && object.IsObject()) {
    return true;
  }
  object.SetNull();
  return false;
}

namespace {

// The text of a line as it is kept; `object`, when given, receives what the
// text as it came reads as. Only a text that is not an object is ever cut,
// and what is cut is never read again: the first characters of a text that
// is no object may well be one, and a line is what its sender sent.
std::string keptMessage(int64_t sender, std::string_view text, rapidjson::Document* object) {
  const TextBound& bound = sender == 0 ? kNoticeBound : kLineBound;
  // A text within the bound is kept whole whatever it reads as.
  if (!object && bound.keptLength(text) == text.size()) return std::string(text);
  rapidjson::Document scratch;
  if (readLineObject(text, object ? *object : scratch)) return std::string(text);
  return bound.cut(text);
}

}  // namespace

std::string boundMessage(int64_t sender, std::string_view text) { return keptMessage(sender, text, nullptr); }

bool readChatLine(const void* message, unsigned length, ChatLine& line, const Layout& layout,
                  rapidjson::Document* object) {
  if (!message || length < layout.fixedSize) return false;
  const auto* bytes = static_cast<const uint8_t*>(message);
  line.name = packed::text(bytes, 4, kNameField);
  line.playerId = at<int64_t>(bytes, 54);
  line.serverId = at<int32_t>(bytes, 62);
  if (layout.profile) {
    line.sex = at<int16_t>(bytes, 66);
    line.head = at<int32_t>(bytes, 68);
    line.headWindow = at<int32_t>(bytes, 72);
    line.militaryRank = at<int32_t>(bytes, 76);
    line.titleId = at<int32_t>(bytes, 80);
    line.ownTitle = packed::text(bytes, 84, kOwnTitleField);
  }
  if (layout.clubJobOffset) line.clubJob = at<int32_t>(bytes, layout.clubJobOffset);
  if (layout.receiverOffset) line.receiverId = at<int64_t>(bytes, layout.receiverOffset);
  line.time = at<int32_t>(bytes, layout.timeOffset);
  const uint32_t stated = at<uint32_t>(bytes, layout.lengthOffset);
  const unsigned arrived = length - layout.fixedSize;
  const auto* start = reinterpret_cast<const char*>(bytes + layout.fixedSize);
  const size_t field = std::min<uint32_t>(stated, arrived);
  const void* zero = std::memchr(start, 0, field);
  const size_t text = zero ? static_cast<size_t>(static_cast<const char*>(zero) - start) : field;
  line.message = keptMessage(line.playerId, std::string_view(start, text), object);
  return true;
}

bool readChatLineOrWarn(const char* who, const void* message, unsigned length, ChatLine& line,
                        const Layout& layout, rapidjson::Document* object) {
  if (readChatLine(message, length, line, layout, object)) return true;
  IV_LOGW(who, "chat message %d of %u bytes is shorter than its %u fixed bytes", layout.id, length,
          layout.fixedSize);
  return false;
}

HallChatList::ChatInfo toChatInfo(const ChatLine& read) {
  HallChatList::ChatInfo line;
  line.type = read.playerId == 0 ? HallChatList::ChatInfo::kNotice : HallChatList::ChatInfo::kPlayerMessage;
  line.playerId = read.playerId;
  line.serverId = read.serverId;
  line.name = read.name;
  line.sex = read.sex;
  line.head = read.head;
  line.headWindow = read.headWindow;
  line.militaryRank = read.militaryRank;
  line.clubJob = read.clubJob;
  line.time = read.time;
  line.message = read.message;
  line.title = LanguageManager::instance(true)->getTitleNameLanguageByTitleId(read.titleId, read.militaryRank,
                                                                              read.ownTitle);
  return line;
}

void addLine(std::vector<HallChatList::ChatInfo>& lines, const HallChatList::ChatInfo& line, size_t kept) {
  lines.push_back(line);
  std::stable_sort(lines.begin(), lines.end(),
                   [](const HallChatList::ChatInfo& a, const HallChatList::ChatInfo& b) { return a.time < b.time; });
  if (lines.size() > kept) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(kept));
  // Older lines of the sender show the sender's profile as it is now.
  for (HallChatList::ChatInfo& other : lines) {
    if (other.playerId != line.playerId) continue;
    other.serverId = line.serverId;
    other.name = line.name;
    other.title = line.title;
    other.head = line.head;
    other.headWindow = line.headWindow;
    other.sex = line.sex;
    other.militaryRank = line.militaryRank;
    other.clubJob = line.clubJob;
  }
}

}  // namespace ClubChatMessages
