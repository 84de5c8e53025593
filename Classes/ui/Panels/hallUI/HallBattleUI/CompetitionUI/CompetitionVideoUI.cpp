#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionVideoUI.h"

CompetitionVideoUI* CompetitionVideoUI::showUI() {
  CompetitionVideoUI* view = CodeMadeScreen::showUI();
  if (view) view->pushSelfToViewStack();
  return view;
}
