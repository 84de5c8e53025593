#pragma once
// The air command laboratory: researches aircraft technology.
#include "battle/unit/ResearchBuilding.h"

class AircommandLab : public ResearchBuilding {
 public:
  static AircommandLab* create();

 protected:
  AircommandLab();
};
