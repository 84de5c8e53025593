#pragma once
// The additive bonus records a unit carries from its owner's researched
// technologies (`TechnologyEffect`) and unit upgrades (`UpgradeEffect`), and
// the flags that effects and holder bullets write (`UnitEffectInfo`). All zero
// (clear) when a unit is constructed; the owner fills the bonuses at birth.
// The upgrade record comes with the player, who keeps one per unit type.
#include <cstdint>

#include "battle/logic/UpgradeEffect.h"

class Bullet;

struct TechnologyEffect {
  int32_t first = 0;  // copied from a technology block, not added
  float moveSpeed = 0.0f;
  float turnSpeed = 0.0f;
  int16_t view = 0;
  int16_t firingRangeMin = 0;
  int16_t firingRangeMax = 0;
  int32_t hpMax = 0;
  int32_t groundAttack = 0;
  int32_t airAttack = 0;
  float attackIntervalReduction = 0.0f;  // seconds
  float further = 0.0f;
  float armour[6]{};  // armour types 0 to 5
  // value % 10 > 0 detects stealthed ground units, value % 100 > 9 flying ones.
  int32_t counterStealth = 0;

  bool detectsGroundStealth() const { return counterStealth % 10 > 0; }
  bool detectsAirStealth() const { return counterStealth % 100 > 9; }
};

struct UnitEffectInfo {
  bool invincible = false;
  // Damage computed for the unit is 0.
  bool shielded = false;
  // The unit can neither move nor attack.
  bool disabled = false;
  // Bullets holding the unit (mind control, time stop); not retained here.
  Bullet* mindControlHolder = nullptr;
  Bullet* timeStopHolder = nullptr;
};
