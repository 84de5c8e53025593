#pragma once
// The numeric vocabulary of battle units. The values are fixed: they travel in
// commands, configuration tables and battle records. The unit class and
// fight status enumerations live with the logic's unit interface.
#include <cstdint>

#include "battle/logic/LogicUnit.h"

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

// Unit type ids (`UnitType`) that code looks for by number.
using UnitType = int32_t;
namespace unittype {
constexpr UnitType kGoldFirst = 1100;
constexpr UnitType kGoldLast = 1199;
constexpr UnitType kCrystalFirst = 1201;
constexpr UnitType kCrystalLast = 1299;
constexpr UnitType kTreeFirst = 2100;
constexpr UnitType kTreeLast = 2199;
constexpr UnitType kRockFirst = 2200;
constexpr UnitType kRockLast = 2299;
constexpr UnitType kDecorFirst = 2400;
constexpr UnitType kDecorLast = 2599;
constexpr UnitType kRadar = 3001;
constexpr UnitType kBarrack = 11003;
constexpr UnitType kChariotFactory = 11004;
constexpr UnitType kAirCommand = 11005;
constexpr UnitType kBarrackLab = 11007;
constexpr UnitType kChariotLab = 11008;
constexpr UnitType kAircommandLab = 11009;
constexpr UnitType kMineralFactory = 11010;
constexpr UnitType kMissiles = 12004;
constexpr UnitType kPrismTower = 12005;
constexpr UnitType kSupplyDepot = 12006;
constexpr UnitType kMissileCenter = 12007;
constexpr UnitType kHarvester = 20001;
constexpr UnitType kAmericanSoldier = 21001;
constexpr UnitType kTeslaTrooper = 21002;
constexpr UnitType kMutantBug = 21003;
constexpr UnitType kMindController = 21004;
constexpr UnitType kRobot = 21005;
constexpr UnitType kSpacetimeMan = 21006;
constexpr UnitType kEngineer = 21020;
constexpr UnitType kSpy = 21021;
constexpr UnitType kGrizzlyTank = 22001;
constexpr UnitType kFlakTank = 22002;
constexpr UnitType kLightTank = 22003;
constexpr UnitType kApocalypseTank = 22004;
constexpr UnitType kMirageTank = 22005;
constexpr UnitType kHeavyArmorTank = 22006;
constexpr UnitType kSuicideTank = 22007;
constexpr UnitType kRocketCar = 22008;
constexpr UnitType kArmoredVehicle = 22009;
constexpr UnitType kSpider = 22010;
constexpr UnitType kFireCar = 22011;
constexpr UnitType kFlyMan = 23001;
constexpr UnitType kBomber = 23002;
constexpr UnitType kStealthFighter = 23003;
constexpr UnitType kAirShip = 23004;
constexpr UnitType kTransportPlane = 23005;
constexpr UnitType kJFighter = 23006;
}  // namespace unittype
