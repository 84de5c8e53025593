#include "ui/Panels/hallUI/HallBattleUI/TrainingCampUI/TrainingCampBattleResultUI.h"

#include "ui/Panels/hallUI/HallBattleUI/BattleOutcomeLayer.h"

TrainingCampBattleResultUI* TrainingCampBattleResultUI::showUI() {
  return engine::createAutoreleased<TrainingCampBattleResultUI>();
}

bool TrainingCampBattleResultUI::init() {
  if (!BaseView::init()) return false;
  battleoutcome::build(*this, outcome_, back_);
  return true;
}

void TrainingCampBattleResultUI::setBattleLogic(BattleLogic* logic) {
  win_ = battleoutcome::isWin(logic);
  battleoutcome::show(outcome_, win_ ? kWinKey : kLoseKey);
}
