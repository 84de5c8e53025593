#include "battle/unit/SpacetimeMan.h"

SpacetimeMan::SpacetimeMan() {
  setType(unittype::kSpacetimeMan);
  setResourceFolder("SpacetimeMan");
}

SpacetimeMan* SpacetimeMan::create() { return initAutoreleased(new SpacetimeMan()); }
