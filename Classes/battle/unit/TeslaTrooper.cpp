#include "battle/unit/TeslaTrooper.h"

TeslaTrooper::TeslaTrooper() {
  setType(unittype::kTeslaTrooper);
  setResourceFolder("TeslaTrooper");
}

TeslaTrooper* TeslaTrooper::create() { return initAutoreleased(new TeslaTrooper()); }
