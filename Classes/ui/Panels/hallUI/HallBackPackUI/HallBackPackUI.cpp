#include "ui/Panels/hallUI/HallBackPackUI/HallBackPackUI.h"

HallBackPackUI* HallBackPackUI::showUI() { return CodeMadeScreen::showUI(); }
