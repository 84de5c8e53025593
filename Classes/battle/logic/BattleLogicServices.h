#pragma once
// The neighbouring services the battle logic calls during a frame that are not
// battle state: tutorial steps, sounds and music, the hall
// connection, the engine's time scale (the robots are a `RobotEngine`). Each default does nothing, which is the
// headless behaviour (tests, replay runner); the battle scene installs the
// implementation that forwards to the real singletons.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

class BattleLogic;
class BattlePlayer;
class LogicUnit;

class BattleLogicServices {
 public:
  virtual ~BattleLogicServices() = default;

  // Tutorial manager: battle begin, and its step every think tick.
  virtual void guideBattleStart() {}
  virtual void guideBattleUpdate(float /*seconds*/, bool /*recovering*/) {}

  // Sounds: volumes from the settings, the listener, music and announcer lines.
  virtual void loadSoundVolumes() {}
  virtual void setSoundPlayer(BattlePlayer* /*self*/) {}
  virtual void playBackgroundMusic(const char* /*path*/) {}
  virtual void playBattleSound(const char* /*path*/, BattlePlayer* /*listener*/) {}
  virtual void resetSound() {}

  // The unit factory: a new unit of the type, autoreleased like every engine
  // object (the logic's lists retain what they keep); null for a type it does
  // not know. The factory and the selection go away with the battle.
  virtual LogicUnit* createUnit(int32_t /*unitType*/) { return nullptr; }
  virtual void destroyUnitManager() {}
  // The order voice of a unit (kind 4 after a move or attack order).
  virtual void playUnitVoice(LogicUnit* /*unit*/, int /*kind*/) {}
  // How long the selected units' guide lines stay shown, in seconds.
  virtual void setGuideLineTime(float /*seconds*/) {}

  // A short tip line for the local player (the logic's `showBattleTip` tells
  // this hook and shows it on the scene).
  virtual void showBattleTip(const std::string& /*text*/) {}
  // The tutorial's special novice mode (every building takes 5 s).
  virtual bool isNoviceSpecial() const { return false; }
  // The unit is no longer selected on the local screen.
  virtual void unselectUnit(LogicUnit* /*unit*/) {}

  // Application shell.
  virtual void closeHallSocket() {}
  virtual void reLoginHallSocket(bool /*showCover*/) {}
  virtual void switchScene(int /*scene*/, int /*transition*/) {}
  // The player whose recorded battles the replay list shows; below 1 when the
  // replay was not opened from such a list (its end then returns to the hall).
  virtual int64_t getReplayListPlayerId() const { return 0; }

  // The engine scheduler's time scale (replay fast forward, reset at the end).
  virtual void setTimeScale(float /*scale*/) {}
  // Registration of `BattleLogic::update` with the engine's per-frame scheduler.
  virtual void scheduleUpdate(BattleLogic& /*logic*/) {}
  virtual void unscheduleUpdate(BattleLogic& /*logic*/) {}

  // Engine custom events raised for the screens (`BattlePlayer::sendEvent`).
  virtual void dispatchEvent(const char* /*name*/, void* /*data*/) {}
};
