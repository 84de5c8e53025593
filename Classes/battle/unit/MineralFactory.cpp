#include "battle/unit/MineralFactory.h"

MineralFactory::MineralFactory() {
  setType(unittype::kMineralFactory);
  setResourceFolder("MineralFactory");
  setAimOffset(20);
}

MineralFactory* MineralFactory::create() { return initAutoreleased(new MineralFactory()); }
