#pragma once
// The upgrade of a unit type that a player brings into a battle: the first
// member replaces the unit's, every other member is added to the unit's
// upgrade bonus. The player keeps one per unit type and hands it to each unit
// of that type at its birth.
#include <cstdint>

struct UpgradeEffect {
  uint32_t word = 0;
  float moveSpeed = 0.0f;
  float turnSpeed = 0.0f;
  uint16_t view = 0;
  uint16_t firingRangeMin = 0;
  uint16_t firingRangeMax = 0;
  float hpMax = 0.0f;
  float factors[2]{};
  float attackIntervalReduction = 0.0f;  // seconds
  float further[7]{};

  // The named members of the bonus the damage reads: the ground and the air
  // attack bonus, then, after one further value, the six armour bonuses.
  float groundAttackBonus() const { return factors[0]; }
  float airAttackBonus() const { return factors[1]; }
  float armourBonus(int armourType) const { return further[1 + armourType]; }
};
