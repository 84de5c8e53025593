#pragma once
// The barrack: trains infantry.
#include "battle/unit/Building.h"

class Barrack : public Building {
 public:
  static Barrack* create();

 protected:
  Barrack();
};
