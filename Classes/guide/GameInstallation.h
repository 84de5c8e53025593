#pragma once
// The one installation of the game: the answers the upper modules give to the
// interfaces the lower ones declare (session and shell notices, the update
// link, click and battle sounds, the battle socket, error tips, the request
// resender, the mail check, purchase notices, battle screens and tutorials,
// the controller's and the hall scene's links). It stands at the top of the
// module order, where every answer can be seen, and every launch of the
// application runs it (GameApplication), so the app, the product library and
// every host play the same game. The answers are installed once per process
// in a fixed order; a later launch (after the soft restart, or when the app's
// activity is made again) installs nothing. Main thread.
#include <string>
#include <vector>

class GameInstallation {
 public:
  // One installed interface and the class that answers it now.
  struct Answer {
    std::string interfaceName;
    std::string answeredBy;
  };

  // Installs every answer, the first time only.
  static void install();
  // How often install() was called, and how often it installed the answers.
  static int calls();
  static int installations();

  // The interfaces the installation answers, in its order, each with the
  // class that answers it at this moment (the interface's headless default
  // until the installation has run).
  static std::vector<Answer> answers();
};
