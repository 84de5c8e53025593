#pragma once
// The social window of the screen tests: pushed on the view stack as the
// hall's button pushes it, one of its tabs selected, and that tab's page.
#include "Common/PopUpViewManager.h"
#include "Common/component/TabView.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallSocialContactUI.h"

namespace testsupport {

// Opens the window on `tab` (any window open before is closed first) and
// answers its page as `Page`; null, with a test failure, when the window or a
// page of that kind does not come.
template <class Page>
Page* openSocialTab(ScreenHarness& harness, int tab, HallSocialContactUI*& window) {
  if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
  window = HallSocialContactUI::showUI();
  EXPECT_NE(window, nullptr);
  if (window == nullptr) return nullptr;
  window->pushSelfToViewStack();
  harness.settle();
  if (tab != HallSocialContactUI::kFriendTab) {
    window->getTabView()->selectTab(tab);
    harness.settle();
  }
  Page* page = dynamic_cast<Page*>(window->getTabView()->getPage(tab));
  EXPECT_NE(page, nullptr);
  return page;
}

}  // namespace testsupport
