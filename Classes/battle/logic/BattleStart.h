#pragma once
// The battle start message 80021: the room, the players with resources,
// colours, teams, chosen units and their upgrades, and the units standing on the
// map at the start. `parse` checks the player count and the unit list's byte
// length against the bytes received before anything is read; `encode` writes
// the same layout (the loopback battle server and the tests use it).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct BattleStartChoice {
  int32_t unitType = 0;  // 0: empty slot
  uint32_t percentA = 0;
  uint32_t percentB = 0;
  uint32_t percentC = 0;
};

struct BattleStartPlayer {
  int64_t playerId = 0;
  int32_t recordValue = 0;
  int16_t headId = 0;
  int16_t headFrame = 0;
  std::string name;
  int16_t colorId = 0;
  int16_t team = 0;
  int32_t gold = 0;
  int32_t crystal = 0;
  int16_t robotFlag = 0;
  int16_t robotGroup = 0;
  BattleStartChoice choices[10];
  uint16_t missileType = 0;
  uint16_t robotLevel = 0;
};

struct BattleStartUnit {
  int64_t ownerId = 0;
  int16_t unitType = 0;
  float tileX = 0.0f;
  float tileY = 0.0f;
};

struct BattleStartMessage {
  static constexpr int32_t kMessageId = 80021;
  static constexpr int kMaxPlayers = 10;
  static constexpr size_t kPlayerRecordSize = 340;
  static constexpr size_t kUnitRecordSize = 36;
  static constexpr size_t kPlayersOffset = 35;
  static constexpr size_t kUnitLengthOffset = 3435;
  static constexpr size_t kUnitsOffset = 3439;

  // What a player may start a battle with, of gold and of crystal.
  static constexpr int32_t kMostResources = 1000000000;

  enum class Status { Ok, Short, WrongId, BadPlayerCount, BadUnitLength, BadResources, BadUnitPlace };

  int32_t battleTime = 0;
  int16_t roomClass = 0;
  int32_t roomId = 0;
  int32_t battleNumber = 0;
  uint8_t revealSwitch = 0;
  std::vector<BattleStartPlayer> players;
  std::vector<BattleStartUnit> units;

  // Fills `out` only when the whole message is sound.
  static Status parse(const void* data, size_t size, BattleStartMessage& out);
  static const char* statusText(Status status);
  std::vector<uint8_t> encode() const;
};
