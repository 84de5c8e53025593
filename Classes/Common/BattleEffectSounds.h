#pragma once
// The battle's effect sounds for the toolkit's battle widgets (the tap of a
// HUD button). The battle sound player lives above the toolkit and installs
// itself at start-up (BattleSound::installAsBattleEffectSounds); until then
// these taps are silent.
//
// Main thread only.
#include <string>

class BattleEffectSounds {
 public:
  virtual ~BattleEffectSounds() = default;

  // Plays the file unless it played less than `minIntervalMs` ago.
  virtual void playEffect(const std::string& /*path*/, int /*minIntervalMs*/, float /*pan*/, float /*gain*/) {}

  // The installed player, or the silent default.
  static BattleEffectSounds& current();
  // Installs `sounds` (not owned); null restores the silent default.
  static void install(BattleEffectSounds* sounds);
};
