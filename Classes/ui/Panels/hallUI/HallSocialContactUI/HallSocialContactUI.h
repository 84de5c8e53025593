#pragma once
// The social window (view 62), opened by the third bottom button of the hall
// main view: the hall's top bar over a tab view of two tabs, 0 the friends
// page and 1 the alliance page. The alliance page is the member's screen
// while the player belongs to an alliance, else the join screen; a change of
// membership ("event_openBattleUnionc" with the new alliance id) stores the
// id, swaps the page in place and announces "event_join_club" or
// "event_exit_club". The window opens on the friends tab unless only the
// alliance tab's dot is lit, and re-selects its current tab when the app
// comes back to the front so the page shown reloads.
#include <vector>

#include "Common/component/TabView.h"
#include "app/HallScene.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"
#include "engine/layout/LayerLoader.h"
#include "ui/Panels/hallUI/HallTabWindow.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendUI.h"

namespace engine {
class CustomEvent;
}  // namespace engine

class HallSocialContactUI : public HallTabWindow, public TabViewCenterCellListener {
 public:
  static constexpr int kViewId = 62;
  static constexpr const char* kClassName = "HallSocialContactUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/HallSocialContactUI.ccbi";
  static constexpr const char* kTallLayout = "ccbi/panel/HallSocialContactUI/HallSocialContactUI_X.ccbi";
  static constexpr const char* kBattleUnionEvent = "event_openBattleUnionc";
  static constexpr const char* kJoinClubEvent = HallScene::kJoinClubEvent;
  static constexpr const char* kExitClubEvent = ChatClubListener::kExitClubEvent;
  enum TabId : int32_t { kFriendTab = 0, kAllianceTab = 1 };
  // The notification-dot types of the two tabs.
  static constexpr RedPointInfo::PointType kFriendDot = SocialFriendUI::kFriendDot;
  static constexpr RedPointInfo::PointType kFriendTradeDot = SocialFriendUI::kFriendTradeDot;
  static constexpr RedPointInfo::PointType kClubJoinDot = 7;
  static constexpr RedPointInfo::PointType kAllianceDot = 8;

  HallSocialContactUI();
  // Makes the view and returns it unpushed.
  static HallSocialContactUI* showUI();

  void onDidEnterForeground() override;
  // The alliance tab's page: the join screen without an alliance, else the member's screen.
  engine::Node* openBattleUnion() const;
  // The membership change: the event carries the new alliance id as an `engine::Integer`.
  void onMsgBattleUnion(engine::CustomEvent* event);

 protected:
  std::vector<Tab> tabs() const override;
  Look look() const override;
  BaseButton* makeTabButton(const Tab& tab, const Look& dress) override;
};

class HallSocialContactUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
