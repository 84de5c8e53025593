#pragma once
// One row of the private tab's partner list: the selection highlight, the
// partner's head and frame, nickname, military rank badge and name, the
// unread dot and the online state. The row finds its parts by child tags
// (1; 2,0,0 head; 2,1 name; 2,2 badge; 2,3 rank name; 2,4 dot; 2,5 online).
// A tap on the head asks the message server ("1701") which actions apply and
// opens them in a float menu: invitation into the alliance ("1301"), adding
// a friend ("1502") and the player card.
//
// Main thread only.
#include <cstdint>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatFriendList.h"

class PlayerHeadUI;
class TabTip;
namespace engine {
class Label;
class Sprite;
class Touch;
}  // namespace engine

class HallChatFriendCell : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "HallChatFriendCell";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/HallChat/HallChatFriendCell.ccbi";
  static constexpr float kBadgeHeight = 35.0f;

  static HallChatFriendCell* showUI();

  void setData(const HallChatFriendList::FriendInfo& info);
  const HallChatFriendList::FriendInfo& getInfo() const { return info_; }
  // Opens the head menu when the touch lies on the head picture.
  void touchInside(const engine::Touch* touch);
  // Asks the message server which entries the head menu offers.
  void showTabTip(int64_t playerId, int serverId);
  // The partner menu's ask: {"I":[{"SID":s,"PID":[p]}],"C":1,"F":1}.
  static std::string relationBody(int64_t playerId, int serverId);

  engine::Node* getHighlight() const { return highlight_; }
  PlayerHeadUI* getHead() const { return head_; }
  engine::Label* getName() const { return name_; }
  engine::Sprite* getBadge() const { return badge_; }
  engine::Label* getRankName() const { return rankName_; }
  engine::Node* getUnreadDot() const { return unreadDot_; }
  engine::Label* getOnline() const { return online_; }
  TabTip* getHeadMenu() const { return headMenu_; }

  bool onAssignCCBMemberVariable(engine::Object* /*target*/, const char* /*memberName*/,
                                 engine::Node* /*node*/) override {
    return false;
  }
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

 private:
  void onMenuChosen(int32_t entry, int64_t playerId, int serverId);

  HallChatFriendList::FriendInfo info_;
  engine::Node* highlight_ = nullptr;
  PlayerHeadUI* head_ = nullptr;
  engine::Label* name_ = nullptr;
  engine::Sprite* badge_ = nullptr;
  engine::Label* rankName_ = nullptr;
  engine::Node* unreadDot_ = nullptr;
  engine::Label* online_ = nullptr;
  TabTip* headMenu_ = nullptr;
};

class HallChatFriendCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
