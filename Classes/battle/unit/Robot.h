#pragma once
// The robot infantry.
#include "battle/unit/Soldier.h"

class Robot : public Soldier {
 public:
  static Robot* create();

 protected:
  Robot();
};
