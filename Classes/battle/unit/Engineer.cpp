#include "battle/unit/Engineer.h"

Engineer::Engineer() {
  setType(unittype::kEngineer);
  setResourceFolder("Engineer");
}

Engineer* Engineer::create() { return initAutoreleased(new Engineer()); }
