#include "battle/unit/ChariotFactory.h"

ChariotFactory::ChariotFactory() {
  setType(unittype::kChariotFactory);
  setResourceFolder("ChariotFactory");
}

ChariotFactory* ChariotFactory::create() { return initAutoreleased(new ChariotFactory()); }
