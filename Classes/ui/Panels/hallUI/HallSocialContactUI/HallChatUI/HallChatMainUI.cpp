/*
 * Loads the sprite sheets the chat window draws from and tells its base window how to dress and
 * fill itself. showUI loads the layout, whose loader creates the window, and pushes the result on
 * the view stack. The tab table holds builders instead of pages, so a page comes into being when
 * its builder is called with a size.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatMainUI.h"

#include "Common/PopUpViewManager.h"
#include "engine/textures/SpriteFrameCache.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatPlayerUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatTeamUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatWordUI.h"

namespace {

constexpr const char* kTitleFrame = "hallChat/hallChat_title.png";
constexpr const char* kSheets[] = {"panel/generalPurpose.plist", "panel/armyrank_icon.plist", "panel/hallChat.plist",
                                   "panel/face_icon.plist"};

// The result goes to the base constructor, so it cannot rest on any state of HallChatMainUI, which
// does not exist yet.
HallTabWindow::Members members() {
  HallTabWindow::Members names;
  names.topBar = "m_bar";
  names.tabView = "m_pLeftTabView";
  names.content = "m_pCenterNode";
  return names;
}

}  // namespace

HallChatMainUI::HallChatMainUI() : HallTabWindow(members()) {
  for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
}

HallChatMainUI* HallChatMainUI::showUI() {
  const char* file = PopUpViewManager::useIphoneXCCBI() ? kTallLayout : kLayout;
  auto* view = dynamic_cast<HallChatMainUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, file, new HallChatMainUILoader(), BaseViewOption::FullScreen(kViewId)));
  // The cast gives null when the load fails or yields another type; nothing is pushed then and the
  // caller gets null.
  if (view) view->pushSelfToViewStack();
  return view;
}

std::vector<HallTabWindow::Tab> HallChatMainUI::tabs() const {
  std::vector<Tab> list;
  list.push_back({kWorldTab, [](const engine::Size& size) -> engine::Node* { return HallChatWordUI::showUI(size); },
                  {}, "hallChat/hallChat_world_normal.png", "hallChat/hallChat_world_light.png"});
  list.push_back({kClubTab, [](const engine::Size& size) -> engine::Node* { return HallChatTeamUI::showUI(size); },
                  {kClubDot}, "hallChat/hallChat_club_normal.png", "hallChat/hallChat_club_light.png"});
  list.push_back({kPrivateTab,
                  [](const engine::Size& size) -> engine::Node* { return HallChatPlayerUI::showUI(size); },
                  {kPrivateDot}, "hallChat/hallChat_player_normal.png", "hallChat/hallChat_player_light.png"});
  return list;
}

HallTabWindow::Look HallChatMainUI::look() const {
  Look dress;
  dress.titleFrame = kTitleFrame;
  dress.infoNodeVisible = false;
  return dress;
}

void HallChatMainUI::onDidEnterForeground() {
  // Without a tab view there is no current tab to reload. The event is a local, so it is valid
  // only during the refreshCurTab call.
  if (!getTabView()) return;
  TabEventRefresh refresh("", nullptr);
  getTabView()->refreshCurTab(&refresh);
}

engine::Node* HallChatMainUILoader::createNode() const { return engine::createAutoreleased<HallChatMainUI>(); }
