#pragma once
// The vehicle laboratory: researches vehicle technology.
#include "battle/unit/ResearchBuilding.h"

class ChariotLab : public ResearchBuilding {
 public:
  static ChariotLab* create();

 protected:
  ChariotLab();
};
