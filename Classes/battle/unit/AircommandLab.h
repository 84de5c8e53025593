#pragma once
// The air command laboratory: researches aircraft technology.
#include "battle/unit/Building.h"

class AircommandLab : public Building {
 public:
  static AircommandLab* create();

 protected:
  AircommandLab();
};
