#include "battle/logic/BattleRequests.h"

#include <cassert>
#include <utility>

namespace {

// Appends little-endian integers to a buffer reserved to the final size.
class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(size_t size) { bytes_.reserve(size); }

  void put16(int16_t value) { putBytes(static_cast<uint16_t>(value), 2); }
  void put32(int32_t value) { putBytes(static_cast<uint32_t>(value), 4); }
  void put64(int64_t value) { putBytes(static_cast<uint64_t>(value), 8); }
  void zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }

  std::vector<uint8_t> take() { return std::move(bytes_); }
  size_t size() const { return bytes_.size(); }

 private:
  void putBytes(uint64_t value, int count) {
    for (int i = 0; i < count; ++i) {
      bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
  }

  std::vector<uint8_t> bytes_;
};

}  // namespace

std::vector<uint8_t> ReqBattleReport::encode() const {
  const size_t total = kHeaderSize + kPlayerResultSize * players.size() + kSoldierInfoSize * soldiers.size() +
                       kBuildInfoSize * buildings.size() + kKillDetailInfoSize * killDetails.size();
  LittleEndianWriter out(total);
  out.put32(kReqBattleReport);
  out.put32(lastExecutedFpsId);
  out.put16(winnerTeam);
  // Counts wider than their field keep their low bits, as every field does.
  out.put16(static_cast<int16_t>(players.size()));
  out.put16(static_cast<int16_t>(soldiers.size()));
  out.put16(static_cast<int16_t>(buildings.size()));
  out.put16(static_cast<int16_t>(killDetails.size()));
  for (const PlayerResult& player : players) {
    out.put64(player.playerId);
    out.put32(player.income);
    out.put16(player.soldiersKilled);
    out.put16(player.soldiersLost);
    out.put16(player.missileType);
    out.put32(player.totalScore);
    out.put16(player.baseBuildingsDestroyed);
    out.put16(player.missilesLaunched);
    out.put32(player.productionScore);
    out.put32(player.killScore);
    out.put32(player.lossScore);
    out.put16(player.idle);
  }
  for (const SoldierInfo& soldier : soldiers) {
    out.put64(soldier.playerId);
    out.put32(soldier.unitType);
    out.put16(soldier.level);
    out.put32(soldier.trained);
    out.put32(soldier.kills);
    out.put32(soldier.losses);
  }
  for (const BuildInfo& building : buildings) {
    out.put64(building.playerId);
    out.put32(building.unitId);
    out.put32(building.unitType);
    out.put16(building.level);
    out.put32(building.built);
    out.put32(building.reserved);
    out.put32(building.losses);
  }
  for (const KillDetailInfo& detail : killDetails) {
    out.put64(detail.playerId);
    out.put32(detail.killerType);
    out.put32(detail.victimType);
    out.put16(detail.count);
  }
  assert(out.size() == total);
  return out.take();
}

std::vector<uint8_t> ReqVerifyDestroyedBuilding::encode() const {
  LittleEndianWriter out(kSize);
  out.put32(kReqVerifyDestroyedBuilding);
  out.put32(0);
  out.put32(0);
  out.put64(destroyerPlayerId);
  out.put64(ownerPlayerId);
  out.put16(ownerTeam);
  out.put32(unitId);
  out.put32(unitType);
  out.zeros(4);
  out.put32(logicTime);
  assert(out.size() == kSize);
  return out.take();
}

std::vector<uint8_t> encodeBattleEndNotice(int16_t winnerTeam) {
  LittleEndianWriter out(6);
  out.put32(kReqBattleEndNotice);
  out.put16(winnerTeam);
  return out.take();
}

std::vector<uint8_t> encodeBattleEndRequest() {
  LittleEndianWriter out(4);
  out.put32(kReqBattleEnd);
  return out.take();
}
