#pragma once
// The ids of the unit table's rows (`CFGUnit`, the unit's `UnitType`) that code
// looks for by number, each written once here. The values are fixed: they
// travel in commands, configuration tables and battle records.
#include <cstdint>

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
// Buildings: the range of building types, then the buildings looked for.
constexpr UnitType kBuildingFirst = 10001;
constexpr UnitType kBuildingLast = 19999;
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
