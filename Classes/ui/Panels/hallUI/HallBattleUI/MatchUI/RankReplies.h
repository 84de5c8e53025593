#pragma once
// The game server's "11306" reply (the player's military rank values) as the
// ranked screens read it: "data"."PP", the current rank value, and
// "data"."TPP", the highest of this week. Each is taken only when present.
#include <cstdint>
#include <string>

namespace rankreplies {

struct RankValues {
  bool hasCurrent = false;
  int32_t current = 0;  // "PP"
  bool hasWeekHighest = false;
  int32_t weekHighest = 0;  // "TPP"
};

// False (nothing taken) for a reply without a "data" object.
bool readRankValues(const std::string& reply, RankValues& out);

}  // namespace rankreplies
