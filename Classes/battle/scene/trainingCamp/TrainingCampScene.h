#pragma once
// A training-camp battle: it runs a `TrainingCampBattleLogic`, shows the
// camp's own loading screen until the start animation, starts the camera on
// the player's start tile, reduces the HUD, sets the armies out (the logic
// does it at its first think tick), adds a leave button with the give-up box
// once the battle has begun, and shows the camp's result screen.
#include <string>

#include "battle/logic/TrainingCampBattleLogic.h"
#include "battle/scene/BattleScene.h"
#include "engine/base/Vec2.h"

class ControlButtonBase;
class TrainingLoadingScreen;

class TrainingCampScene : public BattleScene {
 public:
  static constexpr int kLoadingTag = 99;
  static constexpr int kLoadingZOrder = 99;
  static constexpr float kLoadingSeconds = 2.0f;
  static constexpr int kResultUILayerZOrder = 900;
  static constexpr const char* kLeaveSheet = "panel/generalPurpose.plist";
  static constexpr const char* kLeaveFrame = "buttonRelated/generalPurpose_exitBtn.png";
  static constexpr float kLeaveInset = 60.0f;

  // The scene connected to the battle server, or null when its
  // initialisation fails (same arguments as BattleScene::create).
  static TrainingCampScene* create(const std::string& host, int port, int mapId, bool fog, bool replay);

  TrainingCampBattleLogic* getTrainingLogic() const;

  void initBattleLogic() override;
  void initMap() override;
  void gameStartAnimation() override;
  void initBattleUI(BattlePlayer& player) override;
  void showResultUI(const void* report, unsigned size) override;
  using BattleScene::showResultUI;
  void locationHome() override;
  void onRecoverFinish() override;
  // The player's start tile (tile coordinates) and its map point.
  virtual engine::Vec2 getPlayerInitTile() const { return playerInitTile_; }
  virtual void setPlayerInitTile(const engine::Vec2& tile) { playerInitTile_ = tile; }
  virtual engine::Vec2 getPlayerInitPos() const { return playerInitPos_; }

  // Adds the leave button to the HUD, once per scene (nothing without a HUD).
  void showLeaveButton() override;
  // The leave button's handler: the give-up box.
  void toTouchButton(engine::Object* sender, int controlEvent);

  ControlButtonBase* getLeaveButton() const { return leaveButton_; }
  TrainingLoadingScreen* getTrainingLoadingUI() const { return loadingUI_; }

 protected:
  TrainingCampScene();
  ~TrainingCampScene() override = default;

  std::unique_ptr<BattleLogic> createBattleLogic() override;
  bool showsBattleLoadingUI() const override { return false; }
  bool playsRecordings() const override { return false; }

 private:
  // The start point of the start tile, and the camera there (with a map).
  void goToStartTile();
  // Does nothing: the camp's start needs nothing of the start animation's end.
  void toResponseBattleStartEvent(engine::CustomEvent* event);

  ControlButtonBase* leaveButton_ = nullptr;  // child of the HUD
  TrainingLoadingScreen* loadingUI_ = nullptr;  // child until the start animation
  engine::Vec2 playerInitTile_;
  engine::Vec2 playerInitPos_;
};
