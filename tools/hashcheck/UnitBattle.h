#pragma once
// A headless battle of the battle's real units: births of soldiers, vehicles
// and buildings through the unit factory, chained move, parabola and turn
// actions with float durations, shields and paralysis, hold and attack orders
// echoed as commands. Collects the state hash of every think tick, so two
// builds compare the units' own float arithmetic too.
#include <cstdint>
#include <vector>

#include "ScriptedBattle.h"

class UnitBattle {
 public:
  static std::vector<TickHash> run(int32_t battleMilliseconds);
};
