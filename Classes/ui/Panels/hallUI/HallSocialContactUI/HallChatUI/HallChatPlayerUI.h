#pragma once
// The private tab of the chat window: the conversation partners on the left
// (HallChatFriendList), the chosen conversation on the right in a chat list
// of the private mode, and the input bar under it. The partners come from the
// chat store, their cards from the message server ("1701", grouped by server
// id, at most 20 ids a server), their online state from the hall socket
// (10206 / 20206); they are ordered by their newest line, a conversation
// opened without lines first. A typed line goes out as 10205 and shows once
// its echo is stored. The tab re-reads everything when it becomes current
// and on every stored private line while it is really visible, and keeps the
// private chat's dot lit while a conversation is unread.
//
// `goToNewChat` is how other screens start a conversation: the partner is
// recorded in the chat store (opened without lines unless known), then the
// chat window is brought up on this tab, from wherever the player is.
//
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatFriendList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"

class HallChatInputUI;
class ListNullTip;
namespace engine {
class CustomEvent;
}

class HallChatPlayerUI : public BaseView,
                         public engine::LayoutMemberAssigner,
                         public engine::LayoutNodeLoadedListener,
                         public TabViewCenterCellListener {
 public:
  static constexpr int kTabIndex = 2;
  static constexpr const char* kClassName = "HallChatPlayerUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/HallChat/HallChatPlayerUI.ccbi";
  static constexpr const char* kProfileRequest = "1701";
  static constexpr float kChatRowHeight = 124.0f;
  // Ids asked for per server in one profile request.
  static constexpr size_t kProfilesPerServer = 20;
  // How far back from a partner's newest line its conversation is read.
  static constexpr int32_t kHistorySeconds = 2592000;

  // One partner of the list: the card, its lines (oldest first) and the
  // store's newest-line time (kNoMessageTime opened without lines, 0 before
  // the first read).
  struct FriendAllInfo : HallChatFriendList::FriendInfo {
    std::vector<HallChatList::ChatInfo> chats;
    int32_t lastChatTime = 0;
  };

  // One card of a "1701" reply.
  struct Profile {
    int64_t playerId = 0;
    int32_t serverId = 0;
    std::string name;
    int32_t titleId = 0;
    int32_t military = 0;
    std::string titleText;
    int32_t head = 0;
    int32_t headWindow = 0;
    int32_t sex = 0;
  };
  // The cards of "data"."L"; false when the reply holds no such array.
  static bool readProfiles(const std::string& reply, std::vector<Profile>& profiles);
  // The profile ask for `entries`: one group per server id, ascending, the
  // first 20 ids of each in list order.
  static std::string profileBody(const std::vector<FriendAllInfo>& entries);

  static HallChatPlayerUI* showUI(const engine::Size& size);
  static void goToNewChat(int64_t playerId, int32_t serverId);

  HallChatPlayerUI();
  ~HallChatPlayerUI() override;

  // The last step of a tab path: `data`, when set, points to a player id to select.
  void selectMenuWithTabs(const std::vector<int>& tabs, void* data) override;
  void onSwitchToMySelf(TabEvent* event) override;
  void refreshUI(engine::CustomEvent* event = nullptr);

  std::vector<FriendAllInfo>& getFriendAllInfo() { return entries_; }
  const std::vector<FriendAllInfo>& getFriendAllInfo() const { return entries_; }
  int getFriendAllInfoById(int64_t playerId) const;

  void getChatedPlayers();
  void getPlayersInfo();
  void playersInfoRtn(const std::string& reply);
  void reqPlayerOnLine();
  void recvPlayerOnLine(void* msg, unsigned len);
  void reqAllHistoryChat();
  void reqHistoryChat(int64_t playerId);
  void sortPlayerList();
  void redPointCheck();
  // Sends `text` to the selected partner (nothing without one).
  void sendLine(const std::string& text);

  HallChatFriendList* getFriendList() const { return friendList_; }
  HallChatList* getChatList() const { return chatList_; }
  HallChatInputUI* getInput() const { return input_; }
  ListNullTip* getNullTip() const { return m_listNullTip; }

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

 private:
  void onSelected(int64_t previousId, int64_t newId);

  std::vector<FriendAllInfo> entries_;
  HallChatFriendList* friendList_ = nullptr;
  HallChatList* chatList_ = nullptr;
  HallChatInputUI* input_ = nullptr;
  engine::Node* m_pFriendNode = nullptr;
  engine::Node* m_pListNode = nullptr;
  engine::Node* m_pInputNode = nullptr;
  ListNullTip* m_listNullTip = nullptr;
};

class HallChatPlayerUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
