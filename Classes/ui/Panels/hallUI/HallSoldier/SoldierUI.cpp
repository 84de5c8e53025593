#include "ui/Panels/hallUI/HallSoldier/SoldierUI.h"

SoldierUI* SoldierUI::showUI() { return CodeMadeScreen::showUI(); }
