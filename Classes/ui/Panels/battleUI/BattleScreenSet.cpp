#include "ui/Panels/battleUI/BattleScreenSet.h"

#include "ui/Panels/battleLoading/LoadingUI.h"
#include "ui/Panels/battleResult/BattleResultUI.h"
#include "ui/Panels/battleUI/BattleUI.h"
#include "ui/Panels/battleUI/ViewerUI.h"

void BattleScreenSet::install() {
  static BattleScreenSet screens;
  BattleScreens::install(&screens);
}

BattleLoadingScreen* BattleScreenSet::showLoadingUI() { return LoadingUI::showUI(); }

BattleHud* BattleScreenSet::createBattleUI(BattlePlayer& player) { return BattleUI::create(&player); }

BattleViewerHud* BattleScreenSet::createViewerUI(BattleLogic& logic) { return ViewerUI::create(&logic); }

BattleResultScreen* BattleScreenSet::showResultUI(int kind) { return BattleResultUI::showUI(kind); }

void BattleScreenSet::setGameStartRankLv(int32_t rank) { BattleResultUI::setGameStartRankLv(rank); }
