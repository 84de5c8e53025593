#pragma once
// The barrack laboratory: researches infantry technology.
#include "battle/unit/Building.h"

class BarrackLab : public Building {
 public:
  static BarrackLab* create();

 protected:
  BarrackLab();
};
