#pragma once
// The barrack laboratory: researches infantry technology.
#include "battle/unit/ResearchBuilding.h"

class BarrackLab : public ResearchBuilding {
 public:
  static BarrackLab* create();

 protected:
  BarrackLab();
};
