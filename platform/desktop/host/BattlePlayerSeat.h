#pragma once
// The player's seat of `ironvale battle --player --robots N --map ID
// --touches FILE`: the battle shown through the battle scene on the stand-in
// engine, played by a touch script (tests/support/TouchScript.h), to its
// result screen, then the stored result's replay at 4x.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace host {

struct PlayerSeatOptions {
  int32_t mapId = 0;
  int32_t minutes = 0;
  // The 80021 payload: the player first, then the robots.
  std::vector<uint8_t> start;
  int64_t playerId = 0;
  // Every player's team, as the battle server knows them.
  std::vector<std::pair<int64_t, int16_t>> teams;
  std::string touches;
  std::string record;
  // The folders the battle tables were found in (searched after the packaged layouts).
  std::vector<std::string> resourceFolders;
};

// Plays the battle and its replay; the process exit code (1 with the reason on
// a set-up failure, a missing screen or a replay that ends on another hash).
int runPlayerSeat(const PlayerSeatOptions& options);

}  // namespace host
