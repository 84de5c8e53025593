#include "battle/unit/Spy.h"

Spy::Spy() {
  setType(unittype::kSpy);
  setResourceFolder("Spy");
}

Spy* Spy::create() { return initAutoreleased(new Spy()); }

void Spy::escape(Unit* /*attacker*/) {}

// Body and colour walk at 0.125 s a frame.
void Spy::playMoveAction() { walkAsInfantry(); }

void Spy::dieAndRemoveSelf() { dieFacingRaised(); }
