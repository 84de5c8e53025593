/*
 * Forwards the call to the screen template's own showUI, adding nothing.
 */
#include "ui/Panels/hallUI/HallTechnology/TechnologyUI.h"

TechnologyUI* TechnologyUI::showUI() { return CodeMadeScreen::showUI(); }
