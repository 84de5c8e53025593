#pragma once
// The mutant bug infantry.
#include "battle/unit/Soldier.h"

class MutantBug : public Soldier {
 public:
  static MutantBug* create();

 protected:
  MutantBug();
};
