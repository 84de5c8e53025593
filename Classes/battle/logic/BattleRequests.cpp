/*
 * Serializes the battle's outgoing requests into byte vectors, each beginning with its int32
 * request id. Every encoder appends fields in wire order to a local writer and returns the bytes;
 * sending is left to the caller. The append order is the format itself, so reordering, widening or
 * adding a field changes the message and must go together with the size constants.
 */
#include "battle/logic/BattleRequests.h"

#include <cassert>
#include <utility>

#include "battle/logic/BattleWire.h"

std::vector<uint8_t> ReqBattleReport::encode() const {
  // Two players, three soldiers, one building and no kill details give 18 + 80 + 78 + 30 = 206
  // bytes. Reserving that much up front avoids regrowth while appending.
  const size_t total = kHeaderSize + kPlayerResultSize * players.size() + kSoldierInfoSize * soldiers.size() +
                       kBuildInfoSize * buildings.size() + kKillDetailInfoSize * killDetails.size();
  BattleWireWriter out;
  out.reserve(total);
  out.append<int32_t>(kReqBattleReport);
  out.append<int32_t>(lastExecutedFpsId);
  out.append<int16_t>(winnerTeam);
  // Counts wider than their field keep their low bits, as every field does.
  out.append<int16_t>(static_cast<int16_t>(players.size()));
  out.append<int16_t>(static_cast<int16_t>(soldiers.size()));
  out.append<int16_t>(static_cast<int16_t>(buildings.size()));
  out.append<int16_t>(static_cast<int16_t>(killDetails.size()));
  // The arrays follow in the same order as their counts in the header. No separators are written,
  // so a reader needs those counts and the fixed record sizes to find each array.
  for (const PlayerResult& player : players) {
    out.append<int64_t>(player.playerId);
    out.append<int32_t>(player.income);
    out.append<int16_t>(player.soldiersKilled);
    out.append<int16_t>(player.soldiersLost);
    out.append<int16_t>(player.missileType);
    out.append<int32_t>(player.totalScore);
    out.append<int16_t>(player.baseBuildingsDestroyed);
    out.append<int16_t>(player.missilesLaunched);
    out.append<int32_t>(player.productionScore);
    out.append<int32_t>(player.killScore);
    out.append<int32_t>(player.lossScore);
    out.append<int16_t>(player.idle);
  }
  for (const SoldierInfo& soldier : soldiers) {
    out.append<int64_t>(soldier.playerId);
    out.append<int32_t>(soldier.unitType);
    out.append<int16_t>(soldier.level);
    out.append<int32_t>(soldier.trained);
    out.append<int32_t>(soldier.kills);
    out.append<int32_t>(soldier.losses);
  }
  for (const BuildInfo& building : buildings) {
    out.append<int64_t>(building.playerId);
    out.append<int32_t>(building.unitId);
    out.append<int32_t>(building.unitType);
    out.append<int16_t>(building.level);
    out.append<int32_t>(building.built);
    out.append<int32_t>(building.reserved);
    out.append<int32_t>(building.losses);
  }
  for (const KillDetailInfo& detail : killDetails) {
    out.append<int64_t>(detail.playerId);
    out.append<int32_t>(detail.killerType);
    out.append<int32_t>(detail.victimType);
    out.append<int16_t>(detail.count);
  }
  // Catches a field whose width no longer agrees with the size constants, but only in builds that
  // keep assert; with NDEBUG a mismatch passes unnoticed.
  assert(out.bytes().size() == total);
  return std::move(out.bytes());
}

std::vector<uint8_t> ReqVerifyDestroyedBuilding::encode() const {
  BattleWireWriter out;
  out.reserve(kSize);
  out.append<int32_t>(kReqVerifyDestroyedBuilding);
  // Two zero words fill offsets 4 to 11, which puts destroyerPlayerId at offset 12.
  out.append<int32_t>(0);
  out.append<int32_t>(0);
  out.append<int64_t>(destroyerPlayerId);
  out.append<int64_t>(ownerPlayerId);
  out.append<int16_t>(ownerTeam);
  out.append<int32_t>(unitId);
  out.append<int32_t>(unitType);
  // Fills offsets 38 to 41, so logicTime occupies the last four of the 46 bytes.
  out.appendZeros(4);
  out.append<int32_t>(logicTime);
  assert(out.bytes().size() == kSize);
  return std::move(out.bytes());
}

// The id takes 4 bytes and the team 2, with no counts or padding.
std::vector<uint8_t> encodeBattleEndNotice(int16_t winnerTeam) {
  BattleWireWriter out;
  out.reserve(6);
  out.append<int32_t>(kReqBattleEndNotice);
  out.append<int16_t>(winnerTeam);
  return std::move(out.bytes());
}

// The id is the whole message; it has no other fields.
std::vector<uint8_t> encodeBattleEndRequest() {
  BattleWireWriter out;
  out.reserve(4);
  out.append<int32_t>(kReqBattleEnd);
  return std::move(out.bytes());
}
