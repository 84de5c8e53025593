#pragma once
// The jet fighter with six missiles fired in turn.
#include "battle/unit/Aircraft.h"

class JFighter : public Aircraft {
 public:
  static JFighter* create();

 protected:
  JFighter();
};
