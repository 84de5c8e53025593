#include "battle/unit/GrizzlyTank.h"

GrizzlyTank::GrizzlyTank() {
  setType(unittype::kGrizzlyTank);
  setResourceFolder("GrizzlyTank");
}

GrizzlyTank* GrizzlyTank::create() { return initAutoreleased(new GrizzlyTank()); }
