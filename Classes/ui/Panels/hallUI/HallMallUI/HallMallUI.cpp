#include "ui/Panels/hallUI/HallMallUI/HallMallUI.h"

HallMallUI* HallMallUI::showUI() {
  return CodeMadeScreen::showUI();
}

void HallMallUI::selectMenuWithTabs(const std::vector<int>& tabs, void* /*data*/) {
  selectedTabs_ = tabs;
  ++selectCount_;
}
