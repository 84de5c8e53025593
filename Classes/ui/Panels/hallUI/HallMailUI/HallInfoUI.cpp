#include "ui/Panels/hallUI/HallMailUI/HallInfoUI.h"

HallInfoUI* HallInfoUI::showUI() { return CodeMadeScreen::showUI(); }
