#pragma once
// Basic infantry.
#include "battle/unit/Soldier.h"

class AmericanSoldier : public Soldier {
 public:
  static AmericanSoldier* create();

 protected:
  AmericanSoldier();
};
