#pragma once
// The barrack: trains infantry.
#include "battle/unit/ProducerBuilding.h"

class Barrack : public ProducerBuilding {
 public:
  static Barrack* create();

  // The production animation: declined while the battle recovers (asked
  // again at the next think tick); it never decides production. The flags
  // run, and flag 2 fades in at the start and fades out and goes at the end.
  bool startMakingAction() override;
  bool endMakingAction() override;
  // The flags follow the queue (still while it is empty).
  void updateAnimation() override;

 protected:
  Barrack();
  // Flag 2 starts transparent: it fades in when production starts.
  void makingAnimation() override;
};
