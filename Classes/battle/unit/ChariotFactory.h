#pragma once
// The vehicle factory: builds vehicles.
#include "battle/unit/ProducerBuilding.h"

class ChariotFactory : public ProducerBuilding {
 public:
  static ChariotFactory* create();

  // The production animation: declined while the battle recovers (asked
  // again at the next think tick); it never decides production.
  bool startMakingAction() override;
  bool endMakingAction() override;
  // The building's HP bar, placed lower than other buildings' (-16.8 x use height).
  void showHP() override;

 protected:
  ChariotFactory();
};
