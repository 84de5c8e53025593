#pragma once
// One seat of a match room as the match server sends it: a packed
// little-endian record of 131 bytes inside the room messages (room update,
// ready list, a player entering). The record is read from its bytes with
// bounded readers; the name ends at its first zero byte or its field's end.
// Bytes the client does not use are not kept.
#include <cstddef>
#include <cstdint>
#include <string>

struct MatchRoomPlayer {
  static constexpr size_t kBytes = 131;
  static constexpr size_t kNameBytes = 50;
  // The side that marks a spectator in the entered push (40322).
  static constexpr int16_t kSpectatorTeam = 999;

  int64_t playerId = 0;     // 0 or below: an empty seat
  std::string name;
  int16_t readyState = 0;   // 1: ready or confirmed
  int16_t copiedState = 0;  // carried along by the ready check
  bool robot = false;
  int16_t robotLevel = 0;   // 1 to 3
  int16_t copiedLevel = 0;  // carried along by the ready check
  int32_t head = 0;
  int16_t headFrame = 0;
  int32_t sex = 0;          // 1 or 2
  int32_t militaryRank = 0;
  int16_t team = 0;         // 1 or 2 when seated; 999 marks a spectator; 0 in an empty seat

  bool isEmpty() const { return playerId <= 0; }
  // Whether the seat holds the player `id`: an empty seat holds no one, so a
  // push naming id 0 finds no seat.
  bool holds(int64_t id) const { return id > 0 && playerId == id; }
  // Reads the record at `bytes`, which must hold at least kBytes.
  static MatchRoomPlayer read(const uint8_t* bytes);
};
