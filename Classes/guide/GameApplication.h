#pragma once
// The game's application: the application delegate whose every launch runs
// the game's installation first. The product library's activity, the desktop
// host and the tests that start the whole game launch this one.
#include "app/AppDelegate.h"

class GameApplication final : public AppDelegate {
 public:
  GameApplication();
};
