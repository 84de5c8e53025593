/*
 * Builds the full-screen settings window from a layout and fills it with tabs whose pages come
 * from factories handed to the tab view. The layout's content node, tab view and top bar are bound
 * to fields first; onNodeLoaded then uses them to add the tab buttons, select the sound tab and
 * wire the return button. Later, selectMenuWithTabs routes a list of ids: the first picks a tab
 * here and the rest go on to the tab view.
 */
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/GameSettingUI.h"

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/TabView.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/textures/SpriteFrameCache.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/AccountSettingUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/DisturbSettingUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/SoundSettingUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"

namespace {

struct TabLook {
  const char* normal;
  const char* selected;
};

// Indexed by Tab id, so the rows must keep the order of the enum and of the page factories in
// onNodeLoaded.
const TabLook kTabLooks[GameSettingUI::kTabCount] = {
    {"GameSettingUI/GameSettingUI_sound_normal.png", "GameSettingUI/GameSettingUI_sound_light.png"},
    {"GameSettingUI/GameSettingUI_harass_normal.png", "GameSettingUI/GameSettingUI_harass_light.png"},
    {"GameSettingUI/GameSettingUI_idset_normal.png", "GameSettingUI/GameSettingUI_idset_light.png"},
};

}  // namespace

engine::Node* GameSettingUILoader::createNode() const { return engine::createAutoreleased<GameSettingUI>(); }

GameSettingUI* GameSettingUI::showUI() {
  const char* layout = PopUpViewManager::useIphoneXCCBI() ? kTallLayout : kLayout;
  return dynamic_cast<GameSettingUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, layout, new GameSettingUILoader(), BaseViewOption::FullScreen(kViewId)));
}

bool GameSettingUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "content", engine::Node, content_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "menu_tab", TabView, menuTab_);
  // The bar must be bound before its own members arrive: the fallback below tests topBar_ and
  // answers false while it is still null.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHallPlayInfoBar", HallTopBar, topBar_);
  // The members of the embedded top bar are the bar's.
  return target == this && topBar_ && topBar_->onAssignCCBMemberVariable(topBar_, memberName, node);
}

void GameSettingUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  setShowBottomEffect(true);
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  if (menuTab_ && content_) {
    menuTab_->setCenterNode(content_);
    // The factories capture this node instead of the window, and read its size when a page is
    // made, not now.
    engine::Node* content = content_;
    const TabView::PageFactory factories[kTabCount] = {
        [content] { return SoundSettingUI::showUI(content->getContentSize()); },
        [content] { return DisturbSettingUI::showUI(content->getContentSize()); },
        [content] { return AccountSettingUI::showUI(content->getContentSize()); },
    };
    for (int tab = 0; tab < kTabCount; ++tab) {
      BaseButton* button = BaseButton::showUI("TabviewCell");
      // A button that fails to load leaves its slot in tabButtons_ null and pushes no cell; the
      // other tabs are still built.
      if (!button) continue;
      button->setTag(tab);
      button->setMode(1);
      button->setIcon(kTabLooks[tab].normal, kTabLooks[tab].selected);
      button->setSelectBackGroundReplace(true);
      tabButtons_[tab] = button;
      menuTab_->pushCell(button, factories[tab], false);
    }
    // Has to follow the loop, so that the sound cell exists when it is selected.
    menuTab_->selectTab(Tab_Sound, nullptr, false);
  }
  if (topBar_) {
    topBar_->setImgTitle("GameSettingUI/GameSettingUI_title.png");
    topBar_->setInfoNodeVisible(false);
    topBar_->setRtnButtonCallBack([this] { popSelfFromViewStack(); });
  }
}

void GameSettingUI::selectMenuWithTabs(const std::vector<int>& tabs, void* data) {
  if (tabs.empty() || !menuTab_) return;
  menuTab_->selectTab(tabs.front(), nullptr, false);
  // For example, {2, 5} selects the account tab and passes {5} on with data, while {2} ends after
  // the selection and data goes unused.
  if (tabs.size() > 1) menuTab_->selectMenuWithTabs(std::vector<int>(tabs.begin() + 1, tabs.end()), data);
}

BaseButton* GameSettingUI::getTabButton(int tab) const {
  return tab >= 0 && tab < kTabCount ? tabButtons_[tab] : nullptr;
}
