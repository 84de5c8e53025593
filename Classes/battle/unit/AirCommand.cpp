/*
 * Gives `ProducerBuilding` the type, resource folder and point that make this building.
 */
#include "battle/unit/AirCommand.h"

AirCommand::AirCommand() : ProducerBuilding(engine::Vec2(-60.0f, 80.0f)) {
  setType(unittype::kAirCommand);
  setResourceFolder("AirCommand");
}

AirCommand* AirCommand::create() { return initAutoreleased(new AirCommand()); }
