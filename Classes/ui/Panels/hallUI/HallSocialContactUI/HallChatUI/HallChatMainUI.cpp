#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatMainUI.h"

HallChatMainUI* HallChatMainUI::showUI() {
  HallChatMainUI* view = CodeMadeScreen::showUI();
  if (view) view->pushSelfToViewStack();
  return view;
}

void HallChatMainUI::selectMenuWithTabs(const std::vector<int>& tabs, void* /*data*/) {
  selectedTabs_ = tabs;
  ++selectCount_;
}
