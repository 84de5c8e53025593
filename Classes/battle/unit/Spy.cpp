#include "battle/unit/Spy.h"

Spy::Spy() {
  setType(unittype::kSpy);
  setResourceFolder("Spy");
}

Spy* Spy::create() { return initAutoreleased(new Spy()); }
