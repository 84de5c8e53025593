#pragma once
// Infantry that jumps and erases units from time.
#include "battle/unit/Soldier.h"

class SpacetimeMan : public Soldier {
 public:
  static SpacetimeMan* create();

 protected:
  SpacetimeMan();
};
