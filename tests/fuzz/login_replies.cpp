// Arbitrary text as the two login replies: the main server's (its outcome
// and the members it stores) and the game server's (its 31 members into the
// stores, the tutorial list, the update server and the hall socket, whose
// host is cut at its first ":"). Nothing crashes and the hall socket's host
// never keeps a ":". The same text as the pre-login notice reply and its board's texts,
// as the role creation screen's names and created-role replies, and as a
// nickname whose display length is at most twice its byte count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "info/PlayerInfo.h"
#include "login/GameLoginReply.h"
#include "login/MainLoginReply.h"
#include "login/NoticeReply.h"
#include "ui/Panels/hallUI/CreateRole/CreateRoleUI.h"
#include "support/WithinBound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::setLogLevel(engine::LogLevel::Error);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  applyMainLoginReply(text);
  if (applyGameLoginReply(text) && PlayerInfo::instance(true)->getSocketHost().find(':') != std::string::npos) {
    std::abort();
  }
  rapidjson::Document document;
  const NoticeReply notice = readNoticeReply(text, document);
  NoticeContent content;
  if (notice.data) readNoticeContent(*notice.data, &content);
  for (const std::string& name : CreateRoleUI::readRandomNames(text)) fuzzsupport::requireWithin(name, kNicknameBound);
  std::string key;
  CreateRoleUI::readCreatedRole(text, &key);
  const int length = CreateRoleUI::nickDisplayLength(text);
  if (length < 0 || static_cast<size_t>(length) > 2 * text.size()) std::abort();
  return 0;
}
