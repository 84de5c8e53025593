#pragma once
// The engineer: repairs buildings.
#include "battle/unit/Soldier.h"

class Engineer : public Soldier {
 public:
  static Engineer* create();

 protected:
  Engineer();
};
