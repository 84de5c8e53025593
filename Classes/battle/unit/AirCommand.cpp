#include "battle/unit/AirCommand.h"

AirCommand::AirCommand() {
  setType(unittype::kAirCommand);
  setResourceFolder("AirCommand");
}

AirCommand* AirCommand::create() { return initAutoreleased(new AirCommand()); }
