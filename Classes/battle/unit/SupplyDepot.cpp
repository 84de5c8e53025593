#include "battle/unit/SupplyDepot.h"

SupplyDepot::SupplyDepot() {
  setType(unittype::kSupplyDepot);
  setResourceFolder("SupplyDepot");
}

SupplyDepot* SupplyDepot::create() { return initAutoreleased(new SupplyDepot()); }
