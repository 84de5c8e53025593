#pragma once
// The HUD of a player in battle. This holds what the battle scene uses of it:
// the side it shows, the money and population it reads from that side, its
// start animation, the end of a catch-up and the voice switch; the panels,
// cards and items are built on it.
#include "battle/scene/BattleScreens.h"
#include "engine/scene/Layer.h"

namespace engine {
class MenuItem;
}

class BattleUI : public engine::Layer, public BattleHud {
 public:
  static BattleUI* create(BattlePlayer* player);
  bool init(BattlePlayer* player);

  engine::Node* getScreenNode() override { return this; }
  void onMoneyUpdate() override;
  void onPopulationUpdate() override;
  void gameStartAni() override { startAnimationPlayed_ = true; }
  void onRecoverDone() override { recovered_ = true; }
  void openGVoiceFunc() override { voiceOpen_ = true; }
  void setPlayer(BattlePlayer* player) override { player_ = player; }

  // Go actions of the battle tips (the button's user object is the tip):
  // the tip hides; for a missing technology the map scrolls over 0.3 s to the
  // player's nearest live laboratory that researches it.
  void tipsNoBuilding(engine::MenuItem* goButton);
  void tipsNoTechnology(engine::MenuItem* goButton);
  static constexpr float kScrollSeconds = 0.3f;

  BattlePlayer* getPlayer() const { return player_; }
  int getShownGold() const { return gold_; }
  int getShownCrystal() const { return crystal_; }
  int getShownPopulation() const { return population_; }
  int getShownPopulationMax() const { return populationMax_; }
  bool isStartAnimationPlayed() const { return startAnimationPlayed_; }
  bool isRecovered() const { return recovered_; }
  bool isVoiceOpen() const { return voiceOpen_; }

 protected:
  BattleUI() = default;
  ~BattleUI() override = default;

 private:
  BattlePlayer* player_ = nullptr;  // the logic's, outlives the HUD
  int gold_ = 0;
  int crystal_ = 0;
  int population_ = 0;
  int populationMax_ = 0;
  bool startAnimationPlayed_ = false;
  bool recovered_ = false;
  bool voiceOpen_ = false;
};
