#include "battle/unit/Harvester.h"

Harvester::Harvester() {
  setType(unittype::kHarvester);
  setResourceFolder("Harvester");
}

Harvester* Harvester::create() { return initAutoreleased(new Harvester()); }
