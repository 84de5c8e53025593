#pragma once
// The update manager's link into the game: its start-up step goes to
// StepPostManager, its scene switch to GameController (made without
// registering when there is none, as the soft restart needs it).
#include "network/UpdateResLink.h"

class GameUpdateLink : public UpdateResLink {
 public:
  // Installs the process-wide link into the update manager.
  static void install();

  void postStartupStep(int step) override;
  void switchScene(int sceneType, int previousType) override;
};
