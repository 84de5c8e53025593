#pragma once
// The scene and socket controller. It switches between the scenes that are
// not battles and remembers the current hall and battle scene, and keeps the
// hall connection logged in; it registers no clear function, so it survives
// every soft restart.
#include <string>

#include "engine/base/Object.h"
#include "foundation/Singleton.h"

class BattleScene;
class HallScene;
class SceneBase;

class GameController : public engine::Object, public Singleton<GameController> {
 public:
  enum SceneType : int {
    SceneType_None = 0,
    SceneType_SdkLaunch = 1,
    SceneType_Launch = 2,
    SceneType_Hall = 3,
    SceneType_Battle = 4,  // never made here; only the origin of a switch
    SceneType_Loading = 5,
    SceneType_Video = 6,
    SceneType_TrainingCamp = 7,  // only the origin of a switch
  };
  static constexpr const char* kRenewLoginRequest = "10003";

  GameController() = default;
  ~GameController() override;

  // Makes a scene of `type` and enters it: the SDK launch, launch and loading
  // scenes (1, 2, 5), the hall (3: at most one; refused while one is held,
  // and, when `from` is not 0, while a hall is the running scene). Returns the
  // new scene, or null when the type makes no scene here, the switch is
  // refused or the scene cannot be made (nothing changes then).
  SceneBase* switchScene(int type, int from);
  // The type of the last scene switched to.
  int getSceneType() const { return sceneType_; }

  HallScene* getCurrentHall() const { return currentHall_; }
  // Forgets the current hall when it is `hall` (the hall leaving the stage).
  void clearHallScene(HallScene* hall);
  // The battle entries set the current battle; the battle scene clears it
  // when it leaves the stage.
  void setCurrentBattle(BattleScene* battle) { currentBattle_ = battle; }
  BattleScene* getCurrentBattle() const { return currentBattle_; }
  void clearBattleScene(BattleScene* battle);

  // Renews the hall login through the game server ("10003", retried once on a
  // time-out) and reconnects the hall socket with the address and key it
  // hands out.
  void reLoginHallSocket(bool loginStation);
  int getRenewRequestCount() const { return renewRequests_; }

 private:
  void onRenewedLogin(const std::string& reply, bool loginStation);

  int sceneType_ = SceneType_None;
  // Not owned: the scene graph owns scenes.
  HallScene* currentHall_ = nullptr;
  BattleScene* currentBattle_ = nullptr;
  int renewRequests_ = 0;
};
