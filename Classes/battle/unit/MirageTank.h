#pragma once
// The tank that disguises itself.
#include "battle/unit/Tank.h"

class MirageTank : public Tank {
 public:
  static MirageTank* create();

 protected:
  MirageTank();
};
