#pragma once
// The radar: reveals the area around it for a while.
#include "battle/unit/Unit.h"

class Radar : public Unit {
 public:
  static Radar* create();

 protected:
  Radar();
};
