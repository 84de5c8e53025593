#pragma once
// The air command: builds aircraft.
#include "battle/unit/ProducerBuilding.h"

class AirCommand : public ProducerBuilding {
 public:
  static AirCommand* create();

 protected:
  AirCommand();
};
