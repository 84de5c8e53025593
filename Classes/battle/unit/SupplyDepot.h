#pragma once
// The supply depot: raises the population limit.
#include "battle/unit/Building.h"

class SupplyDepot : public Building {
 public:
  static SupplyDepot* create();

 protected:
  SupplyDepot();
};
