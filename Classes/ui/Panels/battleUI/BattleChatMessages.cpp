/*
 * Turns chat text and quick messages into bytes for the battle connection, and a received echo
 * back into one rich-text line. On the way in, chatLineOf first checks the battle's state, then
 * readChatEcho splits the bytes, and formatChatLine builds the markup from the sender found in the
 * battle. The functions keep no state, so they can be called in any order.
 */
#include "ui/Panels/battleUI/BattleChatMessages.h"

#include <cstring>

#include "Common/component/EfRichTextMarkup.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "battle/logic/BattleWire.h"
#include "battle/scene/BattleOrderRequests.h"
#include "engine/base/Log.h"

namespace battlechat {

namespace {
constexpr const char* kTag = "BattleChat";
}  // namespace

std::vector<uint8_t> encodeChat(int16_t scope, const std::string& text) {
  BattleWireWriter out(kChatHeaderSize + text.size());
  out.put<int32_t>(0, kReqChat).put<int16_t>(4, scope);
  // The buffer was sized for header and text together, so the text is copied in behind the 6
  // header bytes: "hi" makes 8 bytes.
  std::vector<uint8_t> bytes = out.bytes();
  if (!text.empty()) std::memcpy(bytes.data() + kChatHeaderSize, text.data(), text.size());
  return bytes;
}

std::vector<uint8_t> encodeTeamSignal(int64_t playerId, int16_t kind, int16_t team, float tileX, float tileY) {
  return battleorders::encodeTeamSignal(playerId, kind, team, engine::Vec2(tileX, tileY));
}

int16_t quickMsgKind(int index) {
  // Index 5 gives 10005, while 1, 8 and -3 give 10001.
  if (index >= 2 && index <= 7) return static_cast<int16_t>(10000 + index);
  return kQuickMsgKindFirst;
}

bool readChatEcho(const void* data, unsigned length, ChatEcho& echo) {
  if (data == nullptr || length < kChatEchoHeaderSize) {
    IV_LOGW(kTag, "chat echo 80002 of %u bytes refused: needs %u", data == nullptr ? 0u : length,
            kChatEchoHeaderSize);
    return false;
  }
  const BattleWireReader in(data, length);
  echo.senderId = in.i64(12);
  echo.scope = in.i16(20);
  // A message of exactly 22 bytes passes the check and yields an empty text.
  echo.text.assign(reinterpret_cast<const char*>(in.data()) + kChatEchoHeaderSize, length - kChatEchoHeaderSize);
  // The text ends at a zero byte when one comes before the end.
  echo.text.resize(std::strlen(echo.text.c_str()));
  return true;
}

std::string formatChatLine(const std::string& senderName, bool senderInLocalTeam, int16_t scope,
                           const std::string& text, const std::string& allPrefix) {
  // Escaping comes before the tags are added; done on the finished line it would also escape the
  // line's own tags.
  const std::string name = EfRichTextMarkup::escapePlayerText(senderName);
  const std::string said = EfRichTextMarkup::escapePlayerText(text);
  const std::string prefix = "[" + allPrefix + "] ";
  // The outer colour 160 covers the whole line and the inner one closes after the name, so the
  // spoken text falls back to 160.
  if (!senderInLocalTeam) return "#fdc=160##fdc=161#" + prefix + name + ":#/fdc# " + said + "#/fdc#";
  if (scope != kScopeAll) return "#fdc=160##fdc=162#" + name + ":#/fdc# " + said + "#/fdc#";
  return "#fdc=160##fdc=162#" + prefix + name + ":#/fdc# " + said + "#/fdc#";
}

bool chatLineOf(BattleLogic* battle, const void* data, unsigned length, std::string& line) {
  if (data == nullptr || battle == nullptr || battle->isReplay() || battle->isEnded() || battle->isRecovering()) {
    return false;
  }
  ChatEcho echo;
  if (!readChatEcho(data, length, echo)) return false;
  const BattlePlayer* sender = battle->getPlayer(echo.senderId);
  if (sender == nullptr) return false;
  const bool ownTeam = sender->getTeam() == PlayerInfo::instance(true)->getTeam();
  const std::string prefix = LanguageManager::instance(true)->getLanguage("QuickMsgChat_Btn2");
  // On a false return the caller's line is left untouched.
  line = formatChatLine(sender->getName(), ownTeam, echo.scope, echo.text, prefix);
  return true;
}

}  // namespace battlechat
