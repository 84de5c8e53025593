#pragma once
// The spy infantry.
#include "battle/unit/Soldier.h"

class Spy : public Soldier {
 public:
  static Spy* create();

 protected:
  Spy();
};
