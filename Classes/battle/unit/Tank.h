#pragma once
// Vehicles with a turret that turns on its own.
#include "battle/unit/Soldier.h"

class Tank : public Soldier {
 protected:
  Tank();
};
