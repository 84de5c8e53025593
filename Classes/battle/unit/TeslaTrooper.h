#pragma once
// Chain lightning infantry.
#include "battle/unit/Soldier.h"

class TeslaTrooper : public Soldier {
 public:
  static TeslaTrooper* create();

 protected:
  TeslaTrooper();
};
