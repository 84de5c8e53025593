#include "battle/unit/Robot.h"

Robot::Robot() {
  setType(unittype::kRobot);
  setResourceFolder("Robot");
}

Robot* Robot::create() { return initAutoreleased(new Robot()); }
