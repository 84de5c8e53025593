#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatPlayerUI.h"

#include "Common/PopUpViewManager.h"
#include "info/FriendChatInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatMainUI.h"

namespace {

// The partner handed down the tab path: it outlives the call that sends it
// on, whichever screen reads it.
int64_t g_newChatPartner = 0;
// The hall main view's tab path entry that opens the chat window.
constexpr int kHallChatTab = 4;

}  // namespace

HallChatPlayerUI* HallChatPlayerUI::showUI(const engine::Size& size) {
  auto* page = engine::createAutoreleased<HallChatPlayerUI>();
  if (page) page->setContentSize(size);
  return page;
}

void HallChatPlayerUI::goToNewChat(int64_t playerId, int32_t serverId) {
  FriendChatInfo::instance(true)->insertNoneChat(playerId, serverId);
  g_newChatPartner = playerId;
  PopUpViewManager::instance(true)->backToMainHallWithID({kHallChatTab, kTabIndex, 0}, &g_newChatPartner,
                                                        HallChatMainUI::kViewId, {kTabIndex, 0});
}

void HallChatPlayerUI::selectMenuWithTabs(const std::vector<int>&, void* data) {
  if (data) selectedPartner_ = *static_cast<const int64_t*>(data);
}
