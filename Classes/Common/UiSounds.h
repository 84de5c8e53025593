#pragma once
// The click sounds of the toolkit's widgets. The sound player lives above the
// toolkit (SoundManager, in network) and installs itself at start-up
// (SoundManager::installAsUiSounds); until then clicks are silent.
//
// Main thread only.
#include <string>

class UiSounds {
 public:
  virtual ~UiSounds() = default;

  // Plays the named system sound of the sound category `type`.
  virtual void playSystemSound(const std::string& /*name*/, int /*type*/) {}

  // The installed player, or the silent default.
  static UiSounds& current();
  // Installs `sounds` (not owned); null restores the silent default.
  static void install(UiSounds* sounds);
};
