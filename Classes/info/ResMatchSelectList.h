#pragma once
// The match server's selection list (40312), read before the unit choice:
// six player slots, five technology entries and the units on offer, each a
// packed little-endian record. The records are read from their bytes with
// bounded readers; the nickname ends at its first zero byte or its field's end.
#include <cstddef>
#include <cstdint>
#include <string>

struct ResMatchSelectList {
  // One player slot (122 bytes).
  struct MatchPlayer {
    static constexpr size_t kBytes = 122;
    static constexpr size_t kNicknameBytes = 50;
    static constexpr int kGroupUnits = 10;

    int64_t playerId = 0;  // below 1: an empty slot
    std::string nickname;
    int16_t confirmState = 0;  // 1: the selection is confirmed
    int16_t color = 0;         // colour id 1 to 8
    int32_t skillId = 0;       // the chosen technology
    int32_t units[kGroupUnits] = {};  // unit types of the group; below 1 an empty place
    int32_t head = 0;
    int16_t headFrame = 0;
    int16_t team = 0;  // 1: the first team; any other value the second

    bool isUsed() const { return playerId >= 1; }
    // Whether the slot holds the player `id` (an empty slot holds no one).
    bool holds(int64_t id) const { return isUsed() && playerId == id; }
    static MatchPlayer read(const uint8_t* bytes);
  };
  // One technology entry (4 bytes).
  struct SkillInfo {
    static constexpr size_t kBytes = 4;
    uint16_t skillId = 0;  // 0: an empty entry
    static SkillInfo read(const uint8_t* bytes);
  };
  // One unit on offer (4 bytes).
  struct UnitInfo {
    static constexpr size_t kBytes = 4;
    int32_t unitType = 0;
    static UnitInfo read(const uint8_t* bytes);
  };

  static constexpr int kPlayers = 6;
  static constexpr int kSkills = 5;
};
