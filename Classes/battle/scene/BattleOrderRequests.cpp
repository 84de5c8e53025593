/*
 * Packs each battle order into a byte vector ready to send. A function opens a local
 * BattleWireWriter, reserves the exact length, appends the fields in wire order and hands the
 * buffer to the caller, who does the sending. Orders that share a shape go through encodeOneId,
 * encodeIdList or appendTargets. Nothing is kept between calls, so they may come in any order, and
 * an empty list gives a message of the fixed fields alone.
 */
#include "battle/scene/BattleOrderRequests.h"

#include <cassert>
#include <cmath>
#include <utility>

#include "battle/logic/BattleWire.h"

namespace battleorders {

namespace {

// Two floats and an int32 of 4 bytes each. It must change together with appendTargets, or the size
// asserts of both move orders fail.
constexpr size_t kMoveRecordSize = 12;

// The wire order is x, y, id, although MoveTarget declares the id first, so the struct can't be
// copied as a block.
void appendTargets(BattleWireWriter& out, const std::vector<MoveTarget>& targets) {
  for (const MoveTarget& target : targets) {
    out.append<float>(target.tile.x);
    out.append<float>(target.tile.y);
    out.append<int32_t>(target.unitId);
  }
}

// A request that names one unit: 8 bytes.
std::vector<uint8_t> encodeOneId(int32_t messageId, int32_t unitId) {
  BattleWireWriter out;
  out.reserve(8);
  out.append<int32_t>(messageId);
  out.append<int32_t>(unitId);
  return std::move(out.bytes());
}

// One leading int32, then the ids with no count in front: the length tells how many there are.
// Three ids make 8 + 4 * 3 = 20 bytes.
std::vector<uint8_t> encodeIdList(int32_t messageId, int32_t first, const std::vector<int32_t>& ids) {
  BattleWireWriter out;
  out.reserve(8 + 4 * ids.size());
  out.append<int32_t>(messageId);
  out.append<int32_t>(first);
  for (const int32_t id : ids) out.append<int32_t>(id);
  return std::move(out.bytes());
}

}  // namespace

std::vector<uint8_t> encodeMove(bool formation, const std::vector<MoveTarget>& targets) {
  BattleWireWriter out;
  out.reserve(6 + kMoveRecordSize * targets.size());
  out.append<int32_t>(kReqMove);
  // The explicit int16_t sets the field width; the literals alone are ints and would take 4 bytes.
  // With three targets the message is 6 + 36 = 42 bytes.
  out.append<int16_t>(formation ? 1 : 0);
  appendTargets(out, targets);
  // The check has to precede the move below, since a moved-from vector has no size to rely on.
  assert(out.bytes().size() == 6 + kMoveRecordSize * targets.size());
  return std::move(out.bytes());
}

std::vector<uint8_t> encodeMoveWithAttack(bool formation, const std::vector<MoveTarget>& targets) {
  BattleWireWriter out;
  out.reserve(10 + kMoveRecordSize * targets.size());
  out.append<int32_t>(kReqMoveWithAttack);
  out.append<int32_t>(0);
  out.append<int16_t>(formation ? 1 : 0);
  appendTargets(out, targets);
  assert(out.bytes().size() == 10 + kMoveRecordSize * targets.size());
  return std::move(out.bytes());
}

std::vector<uint8_t> encodeAttack(int32_t targetId, const std::vector<int32_t>& attackerIds) {
  return encodeIdList(kReqAttack, targetId, attackerIds);
}

// The int16 sits between the floats and the last id, which therefore starts at the unaligned
// offset 14.
std::vector<uint8_t> encodeMissile(const engine::Vec2& tile, int16_t missileType, int32_t missileCentreId) {
  BattleWireWriter out;
  out.reserve(18);
  out.append<int32_t>(kReqMissile);
  out.append<float>(tile.x);
  out.append<float>(tile.y);
  out.append<int16_t>(missileType);
  out.append<int32_t>(missileCentreId);
  assert(out.bytes().size() == 18);
  return std::move(out.bytes());
}

// As long as a missile order, 18 bytes, but here the int16 comes before the floats.
std::vector<uint8_t> encodeBuild(int16_t buildingType, const engine::Vec2& tile, int32_t harvesterId) {
  BattleWireWriter out;
  out.reserve(18);
  out.append<int32_t>(kReqBuild);
  out.append<int16_t>(buildingType);
  out.append<float>(tile.x);
  out.append<float>(tile.y);
  out.append<int32_t>(harvesterId);
  assert(out.bytes().size() == 18);
  return std::move(out.bytes());
}

std::vector<uint8_t> encodeRadar(const engine::Vec2& tile) {
  BattleWireWriter out;
  out.reserve(12);
  out.append<int32_t>(kReqRadar);
  // Floor, not a cast, keeps negative values in their own tile: 12.7 becomes 12.5 and -0.3 becomes
  // -0.5.
  out.append<float>(std::floor(tile.x) + 0.5f);
  out.append<float>(std::floor(tile.y) + 0.5f);
  return std::move(out.bytes());
}

std::vector<uint8_t> encodeRallyPoint(int32_t buildingId, const engine::Vec2& tile, int32_t tappedUnitId) {
  BattleWireWriter out;
  out.reserve(20);
  out.append<int32_t>(kReqRallyPoint);
  out.append<int32_t>(buildingId);
  out.append<float>(tile.x);
  out.append<float>(tile.y);
  out.append<int32_t>(tappedUnitId);
  return std::move(out.bytes());
}

std::vector<uint8_t> encodeLoad(int32_t planeId, const std::vector<int32_t>& soldierIds) {
  return encodeIdList(kReqLoad, planeId, soldierIds);
}

std::vector<uint8_t> encodeSell(int32_t buildingId) { return encodeOneId(kReqSell, buildingId); }

std::vector<uint8_t> encodeProduce(bool cancel, int16_t unitType, int32_t buildingId) {
  BattleWireWriter out;
  out.reserve(10);
  out.append<int32_t>(cancel ? kReqProduceCancel : kReqProduce);
  out.append<int16_t>(unitType);
  out.append<int32_t>(buildingId);
  return std::move(out.bytes());
}

std::vector<uint8_t> encodeResearch(bool cancel, int32_t technologyId, int32_t labId) {
  BattleWireWriter out;
  out.reserve(12);
  out.append<int32_t>(cancel ? kReqResearchCancel : kReqResearch);
  out.append<int32_t>(technologyId);
  out.append<int32_t>(labId);
  return std::move(out.bytes());
}

std::vector<uint8_t> encodeSetMain(int32_t buildingId) { return encodeOneId(kReqSetMain, buildingId); }

// Unloading names no single target, so the leading field is 0.
std::vector<uint8_t> encodeUnload(const std::vector<int32_t>& unitIds) { return encodeIdList(kReqUnload, 0, unitIds); }

std::vector<uint8_t> encodeTeamSignal(int64_t playerId, int16_t kind, int16_t teamId, const engine::Vec2& tile) {
  BattleWireWriter out;
  out.reserve(24);
  out.append<int32_t>(kReqTeamSignal);
  out.append<int64_t>(playerId);
  out.append<int16_t>(kind);
  out.append<int16_t>(teamId);
  out.append<float>(tile.x);
  out.append<float>(tile.y);
  assert(out.bytes().size() == 24);
  return std::move(out.bytes());
}

// Can't use encodeIdList, which would put an extra int32 between the message id and the soldiers.
std::vector<uint8_t> encodeHold(bool hold, const std::vector<int32_t>& soldierIds) {
  BattleWireWriter out;
  out.reserve(4 + 4 * soldierIds.size());
  out.append<int32_t>(hold ? kReqHold : kReqNormal);
  for (const int32_t id : soldierIds) out.append<int32_t>(id);
  return std::move(out.bytes());
}

}  // namespace battleorders
