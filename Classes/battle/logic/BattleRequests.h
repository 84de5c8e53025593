#pragma once
// The requests the battle logic itself sends on the battle socket, and their
// little-endian wire layouts (fields back to back, no padding):
//   70023 end notice (6 bytes), 70035 end request (4 bytes),
//   70131 verification of a destroyed building (46 bytes),
//   70026 battle report (18-byte header and four record arrays).
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int32_t kReqBattleEndNotice = 70023;
constexpr int32_t kReqBattleReport = 70026;
constexpr int32_t kReqBattleEnd = 70035;
constexpr int32_t kReqVerifyDestroyedBuilding = 70131;

struct ReqBattleReport {
  struct PlayerResult {  // 40 bytes on the wire
    int64_t playerId = 0;
    int32_t income = 0;
    int16_t soldiersKilled = 0;
    int16_t soldiersLost = 0;
    int16_t missileType = 0;
    int32_t totalScore = 0;
    int16_t baseBuildingsDestroyed = 0;
    int16_t missilesLaunched = 0;
    int32_t productionScore = 0;
    int32_t killScore = 0;
    int32_t lossScore = 0;
    int16_t idle = 0;
  };
  struct SoldierInfo {  // 26 bytes
    int64_t playerId = 0;
    int32_t unitType = 0;
    int16_t level = 0;
    int32_t trained = 0;
    int32_t kills = 0;
    int32_t losses = 0;
  };
  struct BuildInfo {  // 30 bytes
    int64_t playerId = 0;
    int32_t unitId = 0;
    int32_t unitType = 0;
    int16_t level = 0;
    int32_t built = 0;
    int32_t reserved = 0;
    int32_t losses = 0;
  };
  struct KillDetailInfo {  // 18 bytes
    int64_t playerId = 0;
    int32_t killerType = 0;
    int32_t victimType = 0;
    int16_t count = 0;
  };

  static constexpr size_t kHeaderSize = 18;
  static constexpr size_t kPlayerResultSize = 40;
  static constexpr size_t kSoldierInfoSize = 26;
  static constexpr size_t kBuildInfoSize = 30;
  static constexpr size_t kKillDetailInfoSize = 18;

  int32_t lastExecutedFpsId = 0;
  int16_t winnerTeam = 0;
  std::vector<PlayerResult> players;
  std::vector<SoldierInfo> soldiers;
  std::vector<BuildInfo> buildings;
  std::vector<KillDetailInfo> killDetails;

  // The whole 70026 message, exactly 18 + 40P + 26S + 30B + 18K bytes.
  std::vector<uint8_t> encode() const;
};

struct ReqVerifyDestroyedBuilding {
  int64_t destroyerPlayerId = 0;
  int64_t ownerPlayerId = 0;
  int16_t ownerTeam = 0;
  int32_t unitId = 0;
  int32_t unitType = 0;
  int32_t logicTime = 0;

  static constexpr size_t kSize = 46;
  std::vector<uint8_t> encode() const;
};

std::vector<uint8_t> encodeBattleEndNotice(int16_t winnerTeam);
std::vector<uint8_t> encodeBattleEndRequest();
