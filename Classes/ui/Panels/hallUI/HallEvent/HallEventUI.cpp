#include "ui/Panels/hallUI/HallEvent/HallEventUI.h"

HallEventUI* HallEventUI::showUI() {
  return CodeMadeScreen::showUI();
}

void HallEventUI::selectMenuWithTabs(const std::vector<int>& tabs, void* /*data*/) {
  selectedTabs_ = tabs;
  ++selectCount_;
}
