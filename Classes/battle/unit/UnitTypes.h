#pragma once
// The numeric vocabulary of battle units. The values are fixed: they travel in
// commands, configuration tables and battle records. The unit class and
// fight status enumerations live with the logic's unit interface, the unit
// type ids (`unittype::`) with the unit table in foundation.
#include <cstdint>

#include "battle/logic/LogicUnit.h"
#include "foundation/UnitTypeIds.h"

// What a unit shows and does at the moment (its animation state). Stand (1)
// and move (2) come with the logic's unit interface.
using UnitStatus = int32_t;
constexpr UnitStatus kUnitStatusAttack = 3;
constexpr UnitStatus kUnitStatusTransform = 4;
constexpr UnitStatus kUnitStatusRest = 5;
constexpr UnitStatus kUnitStatusStandAlt = 6;
constexpr UnitStatus kUnitStatusDie = 7;

// The behaviour states (`FightStatus`, kFightNormal ... kFightUnload) come with
// the logic's unit interface too.

// Team colours by colour id; any other id is white.
enum PlayerColor : int32_t {
  kPlayerColorBlue = 1,
  kPlayerColorOrange = 2,
  kPlayerColorGreen = 3,
  kPlayerColorYellow = 4,
  kPlayerColorCyan = 5,
  kPlayerColorPurple = 6,
  kPlayerColorBrown = 7,
  kPlayerColorPink = 8,
};

// The six unit layers of the battle scene, drawn in index order.
enum UnitLayerIndex : int32_t {
  kUnitLayer0 = 0,
  kUnitLayer1 = 1,
  kUnitLayer2 = 2,
  kUnitLayer3 = 3,
  kUnitLayer4 = 4,
  kUnitLayer5 = 5,
  kUnitLayerCount = 6,
};
// Ground units sit on layer 1, flying ones on layer 4.
constexpr int32_t kGroundUnitLayer = kUnitLayer1;
constexpr int32_t kFlyingUnitLayer = kUnitLayer4;

// Base of a unit's draw order.
enum BattleZOrder : int32_t {
  kBattleZOrderGround = 0,
  kBattleZOrderFlying = 40000,
};

// What a unit's bullets can hit.
enum AttackType : int32_t {
  kAttackNone = 0,
  kAttackGround = 1,
  kAttackAir = 2,
  kAttackGroundAndAir = 4,
};

// How a unit moves (the configuration row's move type).
enum MoveType : int32_t {
  kMoveGround = 1,
  kMoveAir = 2,
};
