#include "ui/Panels/hallUI/HallBattleUI/LeaderboardUI/LeaderboardUI.h"

LeaderboardUI* LeaderboardUI::showUI() { return CodeMadeScreen::showUI(); }
