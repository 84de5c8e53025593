#pragma once
// Flying infantry.
#include "battle/unit/Aircraft.h"

class FlyMan : public Aircraft {
 public:
  static FlyMan* create();

 protected:
  FlyMan();
};
