#pragma once
// The missile centre: charges and launches the missile skill.
#include "battle/unit/Building.h"

class MissileCenter : public Building {
 public:
  static MissileCenter* create();

 protected:
  MissileCenter();
};
