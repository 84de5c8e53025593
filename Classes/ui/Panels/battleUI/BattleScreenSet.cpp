/*
 * Connects the battle scene's abstract screen requests to the concrete panels of this module. Most
 * methods just forward to a panel's own factory, while showBattleTip also chooses what the tip's
 * button does.
 */
#include "ui/Panels/battleUI/BattleScreenSet.h"

#include "ui/Panels/battleLoading/LoadingUI.h"
#include "ui/Panels/battleResult/BattleResultUI.h"
#include "engine/base/RefPtr.h"
#include "ui/Panels/battleUI/BattleTips.h"
#include "ui/Panels/battleUI/BattleUI.h"
#include "ui/Panels/battleUI/ViewerUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignResultUI.h"
#include "ui/Panels/hallUI/HallBattleUI/TrainingCampUI/TrainingCampBattleResultUI.h"

void BattleScreenSet::install() {
  // A function-local static is built on the first call and lives until the program ends, so the
  // pointer handed to BattleScreens stays valid.
  static BattleScreenSet screens;
  BattleScreens::install(&screens);
}

BattleLoadingScreen* BattleScreenSet::showLoadingUI() { return LoadingUI::showUI(); }

BattleHud* BattleScreenSet::createBattleUI(BattlePlayer& player) { return BattleUI::create(&player); }

BattleViewerHud* BattleScreenSet::createViewerUI(BattleLogic& logic) { return ViewerUI::create(&logic); }

BattleResultScreen* BattleScreenSet::showResultUI(int kind) { return BattleResultUI::showUI(kind); }

void BattleScreenSet::setGameStartRankLv(int32_t rank) { BattleResultUI::setGameStartRankLv(rank); }

void BattleScreenSet::showBattleTip(BattleHud* hud, const std::string& text, BattleTipGo go, int32_t data) {
  TipsNode::GoAction action;
  // The tip keeps the HUD it points through while it is shown.
  engine::RefPtr<BattleUI> battleUI(dynamic_cast<BattleUI*>(hud));
  // With a null HUD, or one that is not a BattleUI, the action stays empty and the tip is shown
  // without a way to go anywhere.
  if (battleUI && go == BattleTipGo::kNoBuilding) {
    action = [battleUI](engine::MenuItem* button) { battleUI->tipsNoBuilding(button); };
  } else if (battleUI && go == BattleTipGo::kNoTechnology) {
    action = [battleUI](engine::MenuItem* button) { battleUI->tipsNoTechnology(button); };
  }
  // A tip without a target carries no data; the others carry the 4 bytes of the id, which BattleUI
  // reads back when the button is tapped.
  const unsigned length = go == BattleTipGo::kNone ? 0 : sizeof data;
  BattleTips::instance(false)->addTips(text, 0, std::move(action), &data, length);
}

CampaignResultScreen* BattleScreenSet::showCampaignResultUI() { return CampaignResultUI::showUI(); }

TrainingResultScreen* BattleScreenSet::showTrainingCampResultUI() { return TrainingCampBattleResultUI::showUI(); }
