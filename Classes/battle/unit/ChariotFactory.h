#pragma once
// The vehicle factory: builds vehicles.
#include "battle/unit/Building.h"

class ChariotFactory : public Building {
 public:
  static ChariotFactory* create();

 protected:
  ChariotFactory();
};
