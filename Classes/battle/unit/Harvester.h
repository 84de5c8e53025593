#pragma once
// The harvester: mines ore and constructs buildings.
#include "battle/unit/Soldier.h"

class Harvester : public Soldier {
 public:
  static Harvester* create();

 protected:
  Harvester();
};
