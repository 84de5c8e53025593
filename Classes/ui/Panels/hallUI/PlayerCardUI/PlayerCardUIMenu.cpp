/*
 * Hosts the player card window and its four tabs: card, battle statistics, battle records and
 * units. showUI loads the layout and passes the ids to setPlayerId, which rebuilds the tabs and
 * selects one; each page is made by a factory that takes the ids from the window. A flag set by
 * profile events is carried until the window is destroyed, where it triggers a new login of the
 * hall socket.
 */
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"

#include <string>

#include "Common/PopUpViewManager.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "app/GameController.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/PlayerCardUI/HallBattleInfoUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUISoldierInfo.h"

namespace {
constexpr const char* kSheet = "panel/playercardui.plist";
}

PlayerCardUIMenu::PlayerCardUIMenu() : HallTabWindow("m_pHallPlayInfoBar") {
  // Only notes the change, so several events while the window exists still lead to one login in
  // the destructor.
  addCustomListener(Model::kPlayerInfoEvent, [this](engine::CustomEvent*) { profileChanged_ = true; });
}

PlayerCardUIMenu::~PlayerCardUIMenu() {
  if (profileChanged_) GameController::instance(true)->reLoginHallSocket(true);
}

PlayerCardUIMenu* PlayerCardUIMenu::showUI(long long playerId, int serverId, short tab) {
  // The frames are cached before the layout is loaded, so that they can be found by name from then
  // on.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  const char* file = PopUpViewManager::useIphoneXCCBI() ? kTallLayout : kLayout;
  auto* view = dynamic_cast<PlayerCardUIMenu*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, file, new PlayerCardUIMenuLoader(), BaseViewOption::FullScreen(kViewId)));
  if (view) view->setPlayerId(playerId, serverId, tab);
  return view;
}

// The order matters: the ids come first because the factories read them, and the tabs are rebuilt
// before getTabButton can tell whether the wanted one exists. Without a tab view the ids and title
// are still set, but no page is opened.
void PlayerCardUIMenu::setPlayerId(long long playerId, int serverId, short tab) {
  playerId_ = playerId;
  serverId_ = serverId;
  initialTab_ = tab;
  if (HallTopBar* bar = getTopBar()) {
    // The title depends on whether the id is that of the logged-in player.
    bar->setImgTitle(playerId == PlayerInfo::instance(true)->getPlayerId() ? kOwnTitle : kOtherTitle);
  }
  TabView* tabView = getTabView();
  if (!tabView) return;
  rebuildTabs(tabs());
  // A tab the window does not have opens the card.
  tabView->selectTab(getTabButton(tab) ? static_cast<int32_t>(tab) : static_cast<int32_t>(kCardTab));
  tabView->setVisible(true);
}

void PlayerCardUIMenu::selectMenuWithTabs(const std::vector<int>&, void*) {}

std::vector<HallTabWindow::Tab> PlayerCardUIMenu::tabs() const {
  // The factories read the ids from the window when they run.
  auto* self = const_cast<PlayerCardUIMenu*>(this);
  // The method is const, but the factories store the pages they make in the window, hence the cast
  // above. They hold a bare pointer to the window and must not run after it is gone. A page that
  // could not be built is stored and returned as null.
  return {
      {kCardTab,
       [self](const engine::Size& size) -> engine::Node* {
         self->cardPage_ = PlayerCardUI::showUI(self->playerId_, self->serverId_, size);
         return self->cardPage_;
       },
       {}, "playCardUI/playCardUI_card_normal.png", "playCardUI/playCardUI_card_light.png"},
      {kBattleInfoTab,
       [self](const engine::Size& size) -> engine::Node* {
         self->battleInfo_ = HallBattleInfoUI::showUI(self->playerId_, self->serverId_, size);
         return self->battleInfo_;
       },
       {}, "playCardUI/playCardUI_battleinfo_normal.png", "playCardUI/playCardUI_battleinfo_light.png"},
      {kBattleRecordTab,
       [self](const engine::Size& size) -> engine::Node* {
         self->records_ = BattleRecordUI::showUI(self->playerId_, self->serverId_, size);
         return self->records_;
       },
       {}, "playCardUI/playCardUI_battlerecord_normal.png", "playCardUI/playCardUI_battlerecord_light.png"},
      {kUnitsTab,
       [self](const engine::Size& size) -> engine::Node* {
         self->units_ = PlayerCardUISoldierInfo::showUI(self->playerId_, self->serverId_, size);
         return self->units_;
       },
       {}, "playCardUI/playCardUI_soldierinfo_normal.png", "playCardUI/playCardUI_soldierinfo_light.png"},
  };
}

HallTabWindow::Look PlayerCardUIMenu::look() const {
  Look dress;
  // All other settings keep the defaults of Look.
  dress.infoNodeVisible = false;
  return dress;
}

BaseButton* PlayerCardUIMenu::makeTabButton(const Tab& tab, const Look& dress) {
  BaseButton* button = HallTabWindow::makeTabButton(tab, dress);
  engine::ControlButton* control = button ? button->getControlButton() : nullptr;
  // The id makes the name distinct for each tab, so a control can be found by it; tab id 2 gives
  // "playerCardTab2". A button that could not be made is passed on as null.
  if (control) control->setName("playerCardTab" + std::to_string(tab.id));
  return button;
}

engine::Node* PlayerCardUIMenuLoader::createNode() const { return engine::createAutoreleased<PlayerCardUIMenu>(); }
