#pragma once
// The private tab of the chat window. Its partner list and conversations come
// with the private chat's own screens; here it is the tab page, with no
// partners yet, that keeps the partner a tab path asked it to select.
// `goToNewChat` is how other screens start a conversation: the partner is
// recorded in the chat store (opened without lines unless known), then the
// chat window is brought up on this tab, from wherever the player is.
//
// Main thread only.
#include <cstdint>
#include <vector>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"

class HallChatPlayerUI : public BaseView, public TabViewCenterCellListener {
 public:
  static constexpr int kTabIndex = 2;

  static HallChatPlayerUI* showUI(const engine::Size& size);
  static void goToNewChat(int64_t playerId, int32_t serverId);

  // The last step of a tab path: `data`, when set, points to a player id.
  void selectMenuWithTabs(const std::vector<int>& tabs, void* data) override;
  // The partner last asked for; -1 for none.
  int64_t getSelectedPartner() const { return selectedPartner_; }

 private:
  int64_t selectedPartner_ = -1;
};
