#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatMainUI.h"

HallChatMainUI* HallChatMainUI::showUI() {
  HallChatMainUI* view = TabbedCodeMadeScreen::showUI();
  if (view) view->pushSelfToViewStack();
  return view;
}

