#pragma once
// Every movable unit: infantry, vehicles, aircraft and the harvester. The
// soldier's path following, formations, transports and pictures build on
// this; here it is the unit kind with its constructor values.
#include "battle/unit/Unit.h"

class Soldier : public Unit {
 public:
  static constexpr float kDisplayScale = 0.875f;
  static constexpr int32_t kAimOffset = 25;

  bool init() override;

 protected:
  Soldier();
};
