#pragma once
// The vehicle factory: builds vehicles.
#include "battle/unit/ProducerBuilding.h"

class ChariotFactory : public ProducerBuilding {
 public:
  static ChariotFactory* create();

  // The production animation: declined while the battle recovers (asked
  // again at the next think tick); it never decides production. The flags
  // run while the queue holds entries and stop themselves when it empties.
  bool startMakingAction() override;
  bool endMakingAction() override;
  // The flags follow the queue (still while it is empty).
  void updateAnimation() override;
  // The building's HP bar, placed lower than other buildings' (-16.8 x use height).
  void showHP() override;

 protected:
  ChariotFactory();
};
