#pragma once
// The missile silo: anti-air defence firing from two rails in turn.
#include "battle/unit/Building.h"

class Missiles : public Building {
 public:
  static Missiles* create();

 protected:
  Missiles();
};
