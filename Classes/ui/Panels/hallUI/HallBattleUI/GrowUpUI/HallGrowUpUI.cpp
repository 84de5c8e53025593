#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/HallGrowUpUI.h"

HallGrowUpUI* HallGrowUpUI::showUI() { return CodeMadeScreen::showUI(); }
