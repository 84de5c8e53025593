#include "ui/Panels/hallUI/HallEvent/HallEventUI.h"

HallEventUI* HallEventUI::showUI() {
  return TabbedCodeMadeScreen::showUI();
}

