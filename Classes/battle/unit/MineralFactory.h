#pragma once
// The refinery: the main building; refines ore and trains harvesters.
#include "battle/unit/Building.h"

class MineralFactory : public Building {
 public:
  static MineralFactory* create();

 protected:
  MineralFactory();
};
