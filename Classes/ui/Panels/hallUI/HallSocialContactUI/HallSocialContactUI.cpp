/*
 * Supplies the hall's tab window with two pages, their dots and their buttons, and keeps the
 * alliance page in step with the player's membership. The alliance id held by PlayerInfo is the
 * one shared piece of state: onMsgBattleUnion writes it, and openBattleUnion reads it each time a
 * page is built. Both the tab's own factory and the event handler go through openBattleUnion, so
 * the choice between the join screen and the member's screen is made in one place.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/HallSocialContactUI.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/base/Integer.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/textures/SpriteFrameCache.h"
#include "info/PlayerInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionPages.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendUI.h"

namespace {

constexpr const char* kSheet = "panel/generalPurpose.plist";
constexpr const char* kTitleFrame = "hallSocialContactUI/hallSocialContactUI_title.png";
constexpr int kTabFontSize = 36;
const engine::Color3B kTabTextNormal{182, 193, 220};
const engine::Color3B kTabTextSelected{255, 255, 255};

struct TabIcons {
  const char* normal;
  const char* selected;
};

// Any id other than the alliance tab gets the friend icons, so a third tab would need its own
// branch here.
TabIcons iconsOf(int32_t tab) {
  if (tab == HallSocialContactUI::kAllianceTab) {
    return {"hallSocialContactUI/hallSocialContactUI_teamNormal.png",
            "hallSocialContactUI/hallSocialContactUI_teamSelect.png"};
  }
  return {"hallSocialContactUI/hallSocialContactUI_friendNormal.png",
          "hallSocialContactUI/hallSocialContactUI_friendSelect.png"};
}

}  // namespace

HallSocialContactUI::HallSocialContactUI() : HallTabWindow("m_pHallTopBar") {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  // The callback captures this window, and it can run while there is no tab view, which
  // onMsgBattleUnion allows for.
  addCustomListener(kBattleUnionEvent, [this](engine::CustomEvent* event) { onMsgBattleUnion(event); });
}

HallSocialContactUI* HallSocialContactUI::showUI() {
  const char* file = PopUpViewManager::useIphoneXCCBI() ? kTallLayout : kLayout;
  return dynamic_cast<HallSocialContactUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, file, new HallSocialContactUILoader(), BaseViewOption::FullScreen(kViewId)));
}

std::vector<HallTabWindow::Tab> HallSocialContactUI::tabs() const {
  std::vector<Tab> list;
  list.push_back({kFriendTab, [](const engine::Size& size) -> engine::Node* { return SocialFriendUI::showUI(size); },
                  {kFriendDot, kFriendTradeDot}});
  // The page is chosen when the factory runs, not when this list is built, so it follows the id
  // current at that moment. The offered size is ignored because openBattleUnion measures the
  // window itself, which lets the event handler call it without a size.
  list.push_back({kAllianceTab, [this](const engine::Size&) { return openBattleUnion(); }, {kClubJoinDot, kAllianceDot}});
  return list;
}

HallTabWindow::Look HallSocialContactUI::look() const {
  Look dress;
  dress.titleFrame = kTitleFrame;
  dress.infoNodeVisible = false;
  return dress;
}

BaseButton* HallSocialContactUI::makeTabButton(const Tab& tab, const Look&) {
  BaseButton* button = BaseButton::showUI(kTabCellLayout);
  if (!button) return nullptr;
  const engine::FontDefinition normal = createStrokeByArgs(kTabFontSize, kTabTextNormal, false, {0, 0, 0}, false);
  const engine::FontDefinition selected = createStrokeByArgs(kTabFontSize, kTabTextSelected, false, {0, 0, 0}, false);
  const TabIcons icons = iconsOf(tab.id);
  button->setMode(1);
  button->setSelectBackGroundReplace(true);
  button->setIcon(icons.normal, icons.selected);
  button->setLabelFontDefinition(normal, selected, false, false, {0, 0, 0}, {0, 0, 0}, 0);
  button->setRedPointListenKey(tab.dotKeys);
  return button;
}

engine::Node* HallSocialContactUI::openBattleUnion() const {
  const engine::Size size = getContent() ? getContent()->getContentSize() : getContentSize();
  // Ids start at 1: an id of 0 or below means no alliance and leads to the join screen.
  if (PlayerInfo::instance(true)->getCbId() < 1) return BattleUnionJoinUI::showUI(size);
  return BattleUnionUI::showUI(size);
}

void HallSocialContactUI::onMsgBattleUnion(engine::CustomEvent* event) {
  auto* boxed = event ? dynamic_cast<engine::Integer*>(static_cast<engine::Object*>(event->getUserData())) : nullptr;
  PlayerInfo* player = PlayerInfo::instance(true);
  // The id must be stored before the page is pushed again, since openBattleUnion reads it back. An
  // event without an Integer counts as leaving: the id becomes 0, the join screen is built and the
  // exit event goes out.
  player->setCbId(boxed ? boxed->getValue() : 0);
  if (getTabView() && getTabButton(kAllianceTab)) {
    getTabView()->rePushCell(getTabButton(kAllianceTab), [this]() { return openBattleUnion(); }, false);
  }
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
      player->getCbId() < 1 ? kExitClubEvent : kJoinClubEvent, nullptr);
}

void HallSocialContactUI::onDidEnterForeground() {
  if (!getTabView()) return;
  // Lives on the stack, so the pointer handed to refreshCurTab is valid only during that call.
  TabEventRefresh refresh("", nullptr);
  getTabView()->refreshCurTab(&refresh);
}

engine::Node* HallSocialContactUILoader::createNode() const {
  return engine::createAutoreleased<HallSocialContactUI>();
}
