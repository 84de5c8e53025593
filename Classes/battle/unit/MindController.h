#pragma once
// Infantry that takes enemy units over.
#include "battle/unit/Soldier.h"

class MindController : public Soldier {
 public:
  static MindController* create();

 protected:
  MindController();
};
