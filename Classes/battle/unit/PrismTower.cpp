#include "battle/unit/PrismTower.h"

PrismTower::PrismTower() {
  setType(unittype::kPrismTower);
  setResourceFolder("PrismTower");
}

PrismTower* PrismTower::create() { return initAutoreleased(new PrismTower()); }
