/*
 * Assembles a window of three tabs whose pages are created through per-tab factories. The static
 * loader brings in the sprite sheet and the layout; while the layout is read, the content node,
 * tab view and top bar are bound, and the loaded hook then creates the buttons, registers them
 * with the tab view and picks the opening tab. The tab index ties everything together: the look
 * table, the factories and the button array are all read with the same number.
 */
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/HallGrowUpUI.h"

#include <string>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/TabView.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/label/Label.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/AchievementUI/AchievementView.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/DailyTaskUI/DailyTaskUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowthExperienceUI/GrowthExperienceUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"

namespace {

struct TabLook {
  const char* normal;
  const char* selected;
  RedPointInfo::PointType redPoint;
};

// Rows follow the order of the Tab enum and of the factories in pageFactory, so a tab must be
// moved or added in all of them together. The last value is the point type its button listens to.
const TabLook kTabs[HallGrowUpUI::kTabCount] = {
    {"GrowUpUI/GrowUpUI_growthExperience_normal.png", "GrowUpUI/GrowUpUI_growthExperience_light.png", 10},
    {"GrowUpUI/GrowUpUI_activity_normal.png", "GrowUpUI/GrowUpUI_activity_light.png", 1},
    {"GrowUpUI/GrowUpUI_achievement_normal.png", "GrowUpUI/GrowUpUI_achievement_light.png", 2},
};

}  // namespace

void HallGrowUpUI::loadSheet() { engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet); }

HallGrowUpUI* HallGrowUpUI::showUI() {
  // Runs before the layout is loaded, so the sheet's frames are already in the cache when nodes
  // and buttons are built.
  loadSheet();
  const char* layout = PopUpViewManager::useIphoneXCCBI() ? kWideLayout : kLayout;
  return dynamic_cast<HallGrowUpUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, layout, new HallGrowUpUILoader(), BaseViewOption::FullScreen(kViewId)));
}

HallGrowUpUI::PageFactory& HallGrowUpUI::pageFactory(int tab) {
  // One static array shared by all windows and returned by reference, so assigning to an entry
  // changes that tab's page for later builds. An index outside 0 to 2 falls back to the first
  // entry.
  static PageFactory factories[kTabCount] = {
      [](const engine::Size& size) -> engine::Node* { return GrowthExperienceUI::showUI(size); },
      [](const engine::Size& size) -> engine::Node* { return DailyTaskUI::showUI(size); },
      [](const engine::Size& size) -> engine::Node* { return AchievementView::createWithCCB(size); }};
  return factories[tab >= 0 && tab < kTabCount ? tab : 0];
}

RedPointInfo::PointType HallGrowUpUI::redPointOf(int tab) { return kTabs[tab >= 0 && tab < kTabCount ? tab : 0].redPoint; }

bool HallGrowUpUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "content", engine::Node, content_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "menu_tab", TabView, tabView_);
  // The bar must be bound before the names of its own members arrive: until topBar_ is set, the
  // forwarding below returns false for them.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHallPlayInfoBar", HallTopBar, topBar_);
  // The members of the embedded top bar are the bar's.
  return target == this && topBar_ && topBar_->onAssignCCBMemberVariable(topBar_, memberName, node);
}

BaseButton* HallGrowUpUI::getTabButton(int tab) const { return tab >= 0 && tab < kTabCount ? buttons_[tab] : nullptr; }

void HallGrowUpUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  setShowBottomEffect(true);
  for (int tab = 0; tab < kTabCount; ++tab) {
    BaseButton* button = BaseButton::showUI("TabviewCell");
    buttons_[tab] = button;
    if (!button) continue;
    button->setTag(tab);
    // The tab list names its buttons itself; a tab is found by its control's name.
    if (engine::ControlButton* control = button->getControlButton()) control->setName("growUpTab" + std::to_string(tab));
    // The same test that selects the wide layout in showUI, so the label shift goes with that
    // layout only.
    if (PopUpViewManager::useIphoneXCCBI()) {
      if (engine::Label* label = button->getLabel()) label->setPositionX(label->getPositionX() + 20.0f);
    }
  }
  if (!tabView_) return;
  tabView_->setCenterNode(content_);
  for (int tab = 0; tab < kTabCount; ++tab) {
    BaseButton* button = buttons_[tab];
    if (!button) continue;
    button->setMode(1);
    button->setSelectBackGroundReplace(true);
    button->setIcon(kTabs[tab].normal, kTabs[tab].selected);
    button->setRedPointOffsetPosition(engine::Vec2(40, 24));
    button->setRedPointListenKey({kTabs[tab].redPoint});
    // Copied to a local so that the lambda holds the content node itself and not the window.
    engine::Node* content = content_;
    tabView_->pushCell(
        button,
        [tab, content]() -> engine::Node* {
          // The factory is looked up when the lambda runs, not when the tab is registered, so an
          // entry replaced in between is used. The page takes the content's size at that moment,
          // or an empty size without a content node.
          return pageFactory(tab)(content ? content->getContentSize() : engine::Size());
        },
        false);
  }
  // Takes the lowest tab whose dot is visible: with dots on tabs 1 and 2 it opens 1, with none it
  // stays at the growth tab. This has to follow the loop above, which gives the buttons their
  // point types and registers the tabs that selectTab works on.
  int opening = kGrowthTab;
  for (int tab = 0; tab < kTabCount; ++tab) {
    if (buttons_[tab] && buttons_[tab]->getRedPointIsVisible()) {
      opening = tab;
      break;
    }
  }
  tabView_->selectTab(opening, nullptr, false);
  if (topBar_) {
    topBar_->setImgTitle("GrowUpUI/GrowUpUI_title.png");
    topBar_->setInfoNodeVisible(false);
    topBar_->setRtnButtonCallBack([this] { popSelfFromViewStack(); });
  }
}

void HallGrowUpUI::selectMenuWithTabs(const std::vector<int>& tabs, void* data) {
  // An empty route leaves the current tab as it is.
  if (tabs.empty() || !tabView_) return;
  tabView_->selectTab(tabs[0], nullptr, false);
  // The first element is consumed here: {2, 0, 1} selects tab 2 and passes {0, 1} on, while {2}
  // stops after the selection. Selecting first matters, because the remainder is meant for the
  // page of the tab just chosen.
  if (tabs.size() > 1) tabView_->selectMenuWithTabs(std::vector<int>(tabs.begin() + 1, tabs.end()), data);
}

engine::Node* HallGrowUpUILoader::createNode() const { return engine::createAutoreleased<HallGrowUpUI>(); }
