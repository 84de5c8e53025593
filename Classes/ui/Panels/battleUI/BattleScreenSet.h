#pragma once
// The battle screens as the battle scene asks for them: the loading screen,
// the HUD, the spectator HUD and the result screen of this module. Installed
// once at start-up.
#include "battle/scene/BattleScreens.h"

class BattleScreenSet final : public BattleScreens {
 public:
  static void install();

  BattleLoadingScreen* showLoadingUI() override;
  BattleHud* createBattleUI(BattlePlayer& player) override;
  BattleViewerHud* createViewerUI(BattleLogic& logic) override;
  BattleResultScreen* showResultUI(int kind) override;
  void setGameStartRankLv(int32_t rank) override;
  void showBattleTip(BattleHud* hud, const std::string& text, BattleTipGo go, int32_t data) override;
  CampaignResultScreen* showCampaignResultUI() override;
  TrainingResultScreen* showTrainingCampResultUI() override;
};
