// Arbitrary text as the game server's invitation replies: the "1130%d" list
// of players, the "11304" invitation answer and the "11305" share answer.
// Nothing crashes; a refused list holds no players, and every player read
// came from a whole element, so the players and the skipped elements never
// outnumber the elements of the reply.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/InvitationReplies.h"
#include "support/WithinBound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  rapidjson::Document document;
  invitationreplies::LoadReply list;
  const bool read = invitationreplies::readLoadReply(text, document, list);
  if (!read && (!list.entries.empty() || list.skipped != 0 || list.season)) abort();
  if (read) {
    const rapidjson::Value& reply = document["data"];
    const auto elements = reply.HasMember("FL") && reply["FL"].IsArray() ? reply["FL"].Size() : 0u;
    if (list.entries.size() + list.skipped != elements) abort();
    for (const auto& entry : list.entries) fuzzsupport::requireWithin(entry.nickname, kNicknameBound);
  }

  int64_t playerId = 0;
  int32_t seconds = 0;
  invitationreplies::readInviteReply(text, playerId, seconds);
  invitationreplies::readShareReply(text, seconds);
  return 0;
}
