#pragma once
// The orders the battle scene sends on the battle socket, and their
// little-endian wire layouts (fields back to back, no padding, the message id
// first). Targets travel as float tile coordinates computed by the sender, so
// every client carries out the same positions; the server echoes each request
// to every client with the id + 10000.
//   70107 move             6 + 12n: int16 formation switch, n x (float x, float y, int32 unit id)
//   70110 attack-move     10 + 12n: int32 0, int16 formation switch, n records as in 70107
//   70108 attack           8 + 4n:  int32 target id, n x int32 attacker id
//   70128 missile         18:       float x, float y, int16 missile type, int32 missile centre id
//   70101 build           18:       int16 building type, float x, float y, int32 harvester id or 0
//   70138 radar           12:       float x, float y (a tile centre)
//   70115 rally point     20:       int32 building id, float x, float y, int32 tapped unit id or 0
//   70116 load             8 + 4n:  int32 transport plane id, n x int32 soldier id
// and those of the HUD:
//   70114 sell             8:       int32 building id
//   70117 unload           8 + 4n:  int32 0, n x int32 unit id
//   70127 team signal     24:       int64 player id, int16 kind, int16 team id, float x, float y
//   70109 hold             4 + 4n:  n x int32 soldier id
//   70133 back to normal   4 + 4n:  n x int32 soldier id
//   70105 produce         10:       int16 unit type, int32 production building id
//   70106 cancel a unit   10:       int16 unit type, int32 production building id
//   70112 research        12:       int32 technology id, int32 laboratory id
//   70113 cancel research 12:       int32 technology id, int32 laboratory id
//   70136 main building    8:       int32 production building id
#include <cstdint>
#include <vector>

#include "engine/base/Vec2.h"

constexpr int32_t kReqBuild = 70101;
constexpr int32_t kReqMove = 70107;
constexpr int32_t kReqAttack = 70108;
constexpr int32_t kReqMoveWithAttack = 70110;
constexpr int32_t kReqRallyPoint = 70115;
constexpr int32_t kReqLoad = 70116;
constexpr int32_t kReqMissile = 70128;
constexpr int32_t kReqRadar = 70138;
constexpr int32_t kReqSell = 70114;
constexpr int32_t kReqUnload = 70117;
constexpr int32_t kReqTeamSignal = 70127;
constexpr int32_t kReqHold = 70109;
constexpr int32_t kReqNormal = 70133;
constexpr int32_t kReqProduce = 70105;
constexpr int32_t kReqProduceCancel = 70106;
constexpr int32_t kReqResearch = 70112;
constexpr int32_t kReqResearchCancel = 70113;
constexpr int32_t kReqSetMain = 70136;
// The team signal's kind of a rally call.
constexpr int16_t kTeamSignalRally = 3;

// One unit's target of a move or an attack-move: its tile, not rounded.
struct MoveTarget {
  int32_t unitId = 0;
  engine::Vec2 tile;
};

namespace battleorders {

std::vector<uint8_t> encodeMove(bool formation, const std::vector<MoveTarget>& targets);
std::vector<uint8_t> encodeMoveWithAttack(bool formation, const std::vector<MoveTarget>& targets);
std::vector<uint8_t> encodeAttack(int32_t targetId, const std::vector<int32_t>& attackerIds);
std::vector<uint8_t> encodeMissile(const engine::Vec2& tile, int16_t missileType, int32_t missileCentreId);
std::vector<uint8_t> encodeBuild(int16_t buildingType, const engine::Vec2& tile, int32_t harvesterId);
// The radar goes to the centre of the tile that holds `tile`.
std::vector<uint8_t> encodeRadar(const engine::Vec2& tile);
std::vector<uint8_t> encodeRallyPoint(int32_t buildingId, const engine::Vec2& tile, int32_t tappedUnitId);
std::vector<uint8_t> encodeLoad(int32_t planeId, const std::vector<int32_t>& soldierIds);
std::vector<uint8_t> encodeSell(int32_t buildingId);
std::vector<uint8_t> encodeUnload(const std::vector<int32_t>& unitIds);
// The tile travels as it is, not rounded.
std::vector<uint8_t> encodeTeamSignal(int64_t playerId, int16_t kind, int16_t teamId, const engine::Vec2& tile);
// 70109 (hold) or 70133 (back to normal) for the soldiers.
std::vector<uint8_t> encodeHold(bool hold, const std::vector<int32_t>& soldierIds);
// 70105 (produce) or 70106 (cancel the least advanced entry) at the building.
std::vector<uint8_t> encodeProduce(bool cancel, int16_t unitType, int32_t buildingId);
// 70112 (research) or 70113 (cancel) at the laboratory.
std::vector<uint8_t> encodeResearch(bool cancel, int32_t technologyId, int32_t labId);
std::vector<uint8_t> encodeSetMain(int32_t buildingId);

}  // namespace battleorders
