#pragma once
// The barrack: trains infantry.
#include "battle/unit/ProducerBuilding.h"

class Barrack : public ProducerBuilding {
 public:
  static Barrack* create();

  // The production animation: declined while the battle recovers (asked
  // again at the next think tick); it never decides production.
  bool startMakingAction() override;
  bool endMakingAction() override;

 protected:
  Barrack();
};
