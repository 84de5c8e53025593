#pragma once
// The air command: builds aircraft.
#include "battle/unit/Building.h"

class AirCommand : public Building {
 public:
  static AirCommand* create();

 protected:
  AirCommand();
};
