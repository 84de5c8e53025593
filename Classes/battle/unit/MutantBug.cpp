#include "battle/unit/MutantBug.h"

MutantBug::MutantBug() {
  setType(unittype::kMutantBug);
  setResourceFolder("MutantBug");
}

MutantBug* MutantBug::create() { return initAutoreleased(new MutantBug()); }
