#include "ui/Panels/hallUI/HallBattleUI/TrainingCampUI/HallTrainingCampUI.h"

HallTrainingCampUI* HallTrainingCampUI::showUI(UnitType unitType) {
  HallTrainingCampUI* view = CodeMadeScreen::showUI();
  if (view) view->unitType_ = unitType;
  return view;
}
