#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/GameSettingUI.h"

GameSettingUI* GameSettingUI::showUI() { return CodeMadeScreen::showUI(); }
