#pragma once
// The heavy bomber.
#include "battle/unit/Aircraft.h"

class Bomber : public Aircraft {
 public:
  static Bomber* create();

 protected:
  Bomber();
};
