#include "battle/unit/MindController.h"

MindController::MindController() {
  setType(unittype::kMindController);
  setResourceFolder("MindController");
}

MindController* MindController::create() { return initAutoreleased(new MindController()); }
