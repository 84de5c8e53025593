#include "ui/Panels/hallUI/HallMallUI/HallMallUI.h"

HallMallUI* HallMallUI::showUI() {
  return TabbedCodeMadeScreen::showUI();
}

