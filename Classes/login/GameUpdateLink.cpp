/*
 * Forwards the update manager's two requests to the game's own managers, each looked up at the
 * moment of the call.
 */
#include "login/GameUpdateLink.h"

#include "app/GameController.h"
#include "login/StepPostManager.h"
#include "network/UpdateResManager.h"

void GameUpdateLink::install() {
  // Static, because the update manager is given its address and uses it after this function
  // returns; installing again passes the same object.
  static GameUpdateLink link;
  UpdateResManager::instance(false)->setLink(&link);
}

void GameUpdateLink::postStartupStep(int step) { StepPostManager::instance(false)->post(step, nullptr); }

void GameUpdateLink::switchScene(int sceneType, int previousType) {
  GameController::instance(false)->switchScene(sceneType, previousType);
}
