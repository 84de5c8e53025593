#pragma once
// The prism tower: ground defence with a bouncing beam.
#include "battle/unit/Building.h"

class PrismTower : public Building {
 public:
  static PrismTower* create();

 protected:
  PrismTower();
};
