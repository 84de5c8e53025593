#include "ui/Panels/hallUI/HallSocialContactUI/HallSocialContactUI.h"

HallSocialContactUI* HallSocialContactUI::showUI() { return CodeMadeScreen::showUI(); }
