/*
 * Turns one chat message into a line of markup. getMsgString wraps label, sender and content in
 * the line colour, and transMessageJson supplies the content: it tries the text as a JSON object,
 * then picks a reader by the object's keys and after that by the channel. A reader that does not
 * recognise its input falls back to the escaped raw text, so the message still shows something.
 * Names and raw text are escaped before they are joined to the markup.
 */
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatInfo.h"

#include <cstdio>
#include <vector>

#include "Common/component/EfRichText.h"
#include "engine/base/JsonReader.h"
#include "foundation/LanguageManager.h"
#include "foundation/TextBound.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatNoticeJson.h"

namespace {

const LanguageManager& language() { return *LanguageManager::instance(true); }

std::string escaped(const std::string& text) { return EfRichText::escapePlayerText(text); }

using chatnotice::intOf;
using chatnotice::member;
using chatnotice::parseObject;
using chatnotice::stringOf;

// The length of an emoticon tag "#img=N#" (N within the game's emoticons) at `at`; 0 when none.
size_t emoticonAt(const std::string& text, size_t at) {
  static const std::string open = "#img=";
  if (text.compare(at, open.size(), open) != 0) return 0;
  size_t end = at + open.size();
  int32_t number = 0;
  size_t digits = 0;
  // Four digits at most, so the number cannot overflow. A longer run stops at a digit where '#' is
  // required and is refused below.
  while (end < text.size() && digits < 4 && text[end] >= '0' && text[end] <= '9') {
    number = number * 10 + (text[end] - '0');
    ++end;
    ++digits;
  }
  if (digits == 0 || end >= text.size() || text[end] != '#') return 0;
  if (number < HallMiniChatInfo::kFirstEmoticon || number > HallMiniChatInfo::kLastEmoticon) return 0;
  // The length counts both '#' signs: "#img=100#" has 5 opening characters, 3 digits and the
  // closing '#', so 9.
  return end + 1 - at;
}

}  // namespace

// Ordinary characters gather in `plain` and are escaped as a run when a tag or the end is reached.
// "hi#img=120#!" becomes escaped "hi", the tag unchanged, then escaped "!". A tag outside the
// emoticon range counts as ordinary text.
std::string HallMiniChatInfo::escapeTypedText(const std::string& text) {
  std::string out;
  std::string plain;
  for (size_t at = 0; at < text.size();) {
    const size_t tag = emoticonAt(text, at);
    if (tag == 0) {
      plain += text[at++];
      continue;
    }
    if (!plain.empty()) out += escaped(plain);
    plain.clear();
    out.append(text, at, tag);
    at += tag;
  }
  if (!plain.empty()) out += escaped(plain);
  return out;
}

std::string HallMiniChatInfo::getMsgString() const {
  static const char* const kLabels[] = {"chat_item_0", "chat_item_1", "chat_item_2"};
  // The range check guards the index into kLabels; another channel shows empty brackets.
  const std::string label =
      info_.channel >= 1 && info_.channel <= 3 ? language().getLanguage(kLabels[info_.channel - 1]) : std::string();
  const std::string sender = info_.system ? language().getLanguage("chat_name_system") : escaped(info_.name);
  return "#fdc=" + std::to_string(kLineColour) + "#[" + label + "] " + sender + "\xEF\xBC\x9A" +
         transMessageJson(info_.message) + "#/fdc#";
}

// Channel and history flag are not compared, so a line that comes both live and from the history
// counts as one message.
bool HallMiniChatInfo::equal(const HallMiniChatInfo& other) const {
  return info_.message == other.info_.message && info_.system == other.info_.system &&
         info_.name == other.info_.name && info_.time == other.info_.time;
}

// The push keys are tested before the channel, so a push notice reads the same on whichever
// channel it arrives. Text that is no JSON object is taken as typed and keeps its emoticons; an
// object on another channel without a push key is shown as escaped text.
std::string HallMiniChatInfo::transMessageJson(std::string text) const {
  rapidjson::Document document;
  if (!parseObject(text, document)) return escapeTypedText(text);
  if (member(document, "worldType")) return transWorldPushMessageJson(text);
  if (member(document, "clubType")) return transClubPushMessageJson(text);
  if (info_.channel == 1) return transWorldMessageJson(text);
  if (info_.channel == 2) return transClubMessageJson(text);
  return escaped(text);
}

std::string HallMiniChatInfo::transWorldMessageJson(std::string text) const { return escaped(text); }

std::string HallMiniChatInfo::transWorldPushMessageJson(std::string text) const {
  return transPushMessageJson(text, "worldType");
}

std::string HallMiniChatInfo::transClubPushMessageJson(std::string text) const {
  return transPushMessageJson(text, "clubType");
}

std::string HallMiniChatInfo::transPushMessageJson(const std::string& text, const char* kindKey) const {
  rapidjson::Document document;
  // Parsed again here because the callers pass the raw text on, not the document.
  if (!parseObject(text, document) || !member(document, kindKey)) return escaped(text);
  const int32_t kind = intOf(document, kindKey);
  if (kind == 1) return escaped(stringOf(document, "Msg"));
  // An invitation that carries "Expire" does not get the sentence and falls through to the escaped
  // raw text.
  if (kind == 2 && !member(document, "Expire")) {
    return language().getLanguage("World_Msg_battleInvate",
                                  std::vector<std::string>{escaped(kNicknameBound.member(document, "NickName")),
                                                           "#fdc=" + std::to_string(kNameColour) + "#", "#/fdc#"});
  }
  return escaped(text);
}

std::string HallMiniChatInfo::transClubMessageJson(std::string text) const {
  rapidjson::Document document;
  if (!parseObject(text, document)) return escaped(text);
  int32_t type = 0;
  std::vector<std::string> args;
  if (!chatnotice::clubNoticeArgs(document, type, args)) return escaped(text);
  // The notice type selects the sentence: type 3 reads "chat_mini_club_message_3".
  return language().getLanguage("chat_mini_club_message_" + std::to_string(type), args);
}

std::string HallMiniChatInfo::transItemJson(const rapidjson::Value& items) { return chatnotice::itemList(items); }
