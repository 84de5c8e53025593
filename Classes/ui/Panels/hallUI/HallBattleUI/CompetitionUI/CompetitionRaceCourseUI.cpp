/*
 * Supplies the tab window with what is particular to the race course: the page factories, the menu
 * art and the way the screen is loaded. A factory receives the page size and hands back a new
 * page, or null when that page could not be made. The two top-ten lists share one factory and
 * differ only in the number given to the page.
 */
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionRaceCourseUI.h"

#include "Common/PopUpViewManager.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/textures/SpriteFrameCache.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionVideoUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/RaceCourseChildUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/RaceCourseWaitingListUI.h"

namespace {

// The kind, 1 or 2, can only be set once the page exists, so a null page skips that step and is
// returned as it is.
engine::Node* waitingList(const engine::Size& size, int16_t kind) {
  RaceCourseWaitingListUI* page = RaceCourseWaitingListUI::showUI(size);
  if (page) page->setAlternateType(kind);
  return page;
}

}  // namespace

CompetitionRaceCourseUI* CompetitionRaceCourseUI::showUI() {
  // The sheet is registered before the layout is read, so that frames named from it are already in
  // the cache.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(CompetitionVideoUI::kSheet);
  const char* file = PopUpViewManager::useIphoneXCCBI() ? kTallLayout : kLayout;
  return dynamic_cast<CompetitionRaceCourseUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, file, new CompetitionRaceCourseUILoader(), BaseViewOption::FullScreen(kViewId)));
}

std::vector<HallTabWindow::Tab> CompetitionRaceCourseUI::tabs() const {
  return {{kGroupTab, [](const engine::Size& size) -> engine::Node* { return RaceCourseChildUI::showUI(size); }, {}},
          {kFirstListTab, [](const engine::Size& size) { return waitingList(size, 1); }, {}},
          {kFinalsTab, [](const engine::Size& size) -> engine::Node* { return FinalsRaceCourseChildUI::showUI(size); },
           {}},
          {kSecondListTab, [](const engine::Size& size) { return waitingList(size, 2); }, {}}};
}

HallTabWindow::Look CompetitionRaceCourseUI::look() const {
  Look dress;
  dress.normalIcon = "CompetitionUI/CompetitionRaceCourseUI/CompetitionRaceCourseUI_menuLabelN_%d.png";
  dress.selectedIcon = "CompetitionUI/CompetitionRaceCourseUI/CompetitionRaceCourseUI_menuLabelS_%d.png";
  dress.titleFrame = "CompetitionUI/CompetitionRaceCourseUI_title.png";
  dress.infoNodeVisible = false;
  return dress;
}

engine::Node* CompetitionRaceCourseUILoader::createNode() const {
  return engine::createAutoreleased<CompetitionRaceCourseUI>();
}
