#pragma once
// The leaping spider.
#include "battle/unit/Soldier.h"

class Spider : public Soldier {
 public:
  static Spider* create();

 protected:
  Spider();
};
