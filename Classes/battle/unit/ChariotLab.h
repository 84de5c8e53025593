#pragma once
// The vehicle laboratory: researches vehicle technology.
#include "battle/unit/Building.h"

class ChariotLab : public Building {
 public:
  static ChariotLab* create();

 protected:
  ChariotLab();
};
