#pragma once
// Readers of the game server's invitation replies: the list of players of an
// invitation type ("1130%d"), the answer to one invitation ("11304") and the
// answer to sharing a room in chat ("11305"). Every reader parses through the
// nesting-limited JSON reader and takes the reply's "data" object; a reply
// without one is reported as such, and nothing is read from it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleInvitationCell.h"

namespace invitationreplies {

using Entry = HallBattleInvitationCell::HallBattleInvitationCellInfo;

struct LoadReply {
  std::vector<Entry> entries;  // the whole elements of "FL", in reply order
  size_t skipped = 0;          // elements of "FL" that lack one of the keys
  // The "S" object inside the document the reply was read into; null without one.
  rapidjson::Value* season = nullptr;
};

// "1130%d": false when the reply has no "data" object. An element of "FL" that
// is not an object or lacks one of its eleven keys is skipped with a log line.
bool readLoadReply(const std::string& reply, rapidjson::Document& document, LoadReply& out);
// "11304": false without a "data" object holding both "PId" and "Time".
bool readInviteReply(const std::string& reply, int64_t& playerId, int32_t& seconds);
// "11305": false without a "data" object; its "Time" (0 when absent) otherwise.
bool readShareReply(const std::string& reply, int32_t& seconds);

}  // namespace invitationreplies
