/*
 * Puts up the full-screen video window and supplies the tab pages and title that its base class
 * asks for. showUI loads the sprite sheet, then the layout, and pushes the view only if loading
 * succeeded. Each tab carries a function that makes its page for a given size. selectMenuWithTabs
 * then passes a caller's data to the chosen page through a tab event.
 */
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionVideoUI.h"

#include "Common/PopUpViewManager.h"
#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/textures/SpriteFrameCache.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionVideoPages.h"

CompetitionVideoUI* CompetitionVideoUI::showUI() {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  const char* file = PopUpViewManager::useIphoneXCCBI() ? kTallLayout : kLayout;
  auto* view = dynamic_cast<CompetitionVideoUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, file, new CompetitionVideoUILoader(), BaseViewOption::FullScreen(kViewId)));
  if (view) view->pushSelfToViewStack();
  return view;
}

std::vector<HallTabWindow::Tab> CompetitionVideoUI::tabs() const {
  return {{kLiveTab, [](const engine::Size& size) -> engine::Node* { return CompetitionVideoLiveUI::showUI(size); }, {},
           "CompetitionUI/Video/CompetitionVideo_live_normal.png", "CompetitionUI/Video/CompetitionVideo_live_light.png"},
          {kRecordedTab,
           [](const engine::Size& size) -> engine::Node* { return CompetitionVideoOffLiveUI::showUI(size); }, {},
           "CompetitionUI/Video/CompetitionVideo_offlive_normal.png",
           "CompetitionUI/Video/CompetitionVideo_offlive_light.png"}};
}

HallTabWindow::Look CompetitionVideoUI::look() const {
  Look dress;
  dress.titleFrame = "CompetitionUI/Video/CompetitionVideo_title.png";
  dress.infoNodeVisible = false;
  return dress;
}

void CompetitionVideoUI::selectMenuWithTabs(const std::vector<int>& tabs, void* data) {
  TabView* menu = getTabView();
  if (tabs.empty() || !menu) return;
  // The event is a local, so a page must read its data while selectTab runs and keep no pointer to
  // it.
  TabEvent event("", data);
  menu->selectTab(tabs.front(), &event, false);
  // Given tabs {1, 4}, tab 1 is selected here and {4} goes on to the menu with the same data.
  if (tabs.size() > 1) menu->selectMenuWithTabs(std::vector<int>(tabs.begin() + 1, tabs.end()), data);
}

engine::Node* CompetitionVideoUILoader::createNode() const { return engine::createAutoreleased<CompetitionVideoUI>(); }
