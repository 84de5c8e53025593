#pragma once
// The muzzle tables of the unit types: nine entries per muzzle for the art
// directions 0 to 8, muzzle after muzzle (directions 9 to 15 mirror 16 - d).
// Built once, on first use.
#include <vector>

#include "battle/unit/MuzzleSparkInfo.h"

namespace muzzletables {

const std::vector<MuzzleSparkInfo>& americanSoldier();
const std::vector<MuzzleSparkInfo>& grizzlyTank();
const std::vector<MuzzleSparkInfo>& flakTank();  // four muzzles
const std::vector<MuzzleSparkInfo>& apocalypseTankGround();  // two equal muzzles
const std::vector<MuzzleSparkInfo>& apocalypseTankAir();     // two muzzles
const std::vector<MuzzleSparkInfo>& armoredVehicle();
const std::vector<MuzzleSparkInfo>& fireCar();
const std::vector<MuzzleSparkInfo>& flyMan();  // two muzzles
const std::vector<MuzzleSparkInfo>& mirageTank();
const std::vector<MuzzleSparkInfo>& stealthFighter();
const std::vector<MuzzleSparkInfo>& teslaTrooper();
const std::vector<MuzzleSparkInfo>& mutantBug();
const std::vector<MuzzleSparkInfo>& robotAir();
const std::vector<MuzzleSparkInfo>& robotGround();
const std::vector<MuzzleSparkInfo>& lightTank();
const std::vector<MuzzleSparkInfo>& heavyArmorTank();
const std::vector<MuzzleSparkInfo>& rocketCar();
const std::vector<MuzzleSparkInfo>& jFighter();  // six muzzles, the left and right racks in turn
const std::vector<MuzzleSparkInfo>& mindController();
const std::vector<MuzzleSparkInfo>& spacetimeMan();
const std::vector<MuzzleSparkInfo>& prismTower();
const std::vector<MuzzleSparkInfo>& missiles();  // two rails, fired in turn
const std::vector<MuzzleSparkInfo>& missileCenter();  // the bomb starts at the centre itself

}  // namespace muzzletables
