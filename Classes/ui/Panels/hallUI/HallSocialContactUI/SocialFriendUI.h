#pragma once
// The page of the social window's friends tab. On the left the friend list
// (friends, applications received, item requests received and sent), read
// page by page from the message server ("1501", 20 a page, the next page
// asked for when the last row comes into view after a full page of
// friends). On the right, for the selected entry, either the record view
// (the trade history with that friend, or the list's system records with
// nothing selected, and the gift and request buttons for a friend) or the
// request view (the asked item, how many the player holds, its intimacy
// cost, and agree and refuse, or cancel for the player's own request).
// Touching a friend's head opens the quick menu beside the row: the player's
// card, an alliance invitation (only where the player may invite), deleting
// the friend and a private chat. Every answer the servers give changes the
// list in place; the gift and request dialogs report back through
// "event_refresh_friend_list". Each selection of the tab starts over.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/RedPointInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendCell.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendReplies.h"
#include "ui/Panels/hallUI/RequestInFlight.h"

namespace engine {
class CustomEvent;
class Label;
class ListView;
class TableView;
class TableViewCell;
}  // namespace engine
class ControlButtonBase;
class CollectionViewCommonItem;
class FloatMenu;
class ListNullTip;
class SocialFriendList;

class SocialFriendUI : public BaseView,
                       public engine::LayoutMemberAssigner,
                       public engine::LayoutNodeLoadedListener,
                       public TabViewCenterCellListener {
 public:
  using Entry = SocialFriendCell::SocialFriendCellInfo;
  // What the gift and request dialogs report with "event_refresh_friend_list":
  // "type" 3 (a request sent, with "aid", "iid" and "num") or 5 (a gift, with
  // "intimacy", the intimacy it cost).
  using RefreshValues = std::map<std::string, std::string>;
  static constexpr const char* kClassName = "SocialFriendUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/SocialFriendUI.ccbi";
  static constexpr const char* kRefreshEvent = RedPointInfo::kRefreshFriendListEvent;
  static constexpr RedPointInfo::PointType kFriendDot = 6;
  static constexpr RedPointInfo::PointType kFriendTradeDot = 11;
  static constexpr float kRowHeight = 150.0f;
  // The quick menu's entries.
  enum MenuEntry : int { kMenuCard = 0, kMenuInvite = 1, kMenuDelete = 2, kMenuChat = 3 };
  // Menu modes: every entry, or all but the invitation.
  enum MenuMode : int { kMenuWithInvite = 0, kMenuWithoutInvite = 1 };

  static SocialFriendUI* showUI(const engine::Size& size);
  SocialFriendUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onSwitchToMySelf(TabEvent* event) override;
  void onEventRefreshList(engine::CustomEvent* event);

  // The list and its paging. One page is asked at a time; the next one only
  // after a full page of friends was read, so a page whose request ended
  // without it (refused, timed out, link cut) is asked again when the end of
  // the list comes into view again.
  void getData();
  void resetListData();
  // The last of `count` rows came into view: after a full page of friends,
  // the page after it is asked for, unless a page is on its way.
  void onCellExistCallBack(int count);
  void unSelectListCell();
  // The right panel and its two views.
  void updateRightPanel();
  void setInteractiveRecordView();
  void setSeekView();
  void redPointCheck();
  void updateMenuItem(int mode);
  // Whether the player may invite this entry to the alliance.
  static bool canInviteToAlliance(const Entry& entry);
  void showDelFriendConfirmBox();
  CollectionViewCommonItem* createItemByIdAndNum(int32_t itemId);

  // Requests.
  void getFriendTradeInfo(const std::string& playerId);
  void sendAgreeFriendApply(int32_t operationId, const std::string& playerId);
  void sendRefuseFriendApply(int32_t operationId, const std::string& playerId);
  void reqDeleteFriend(const std::string& playerId);
  void sendInviteClubJoin();
  void getInventoryNum(int32_t itemId);

  // Buttons.
  void onGivingClick(engine::Object* sender, int controlEvent);
  void onSeekClick(engine::Object* sender, int controlEvent);
  void onOkClick(engine::Object* sender, int controlEvent);
  void onNoClick(engine::Object* sender, int controlEvent);
  void onCancelClick(engine::Object* sender, int controlEvent);

  SocialFriendList* getList() const { return list_; }
  FloatMenu* getMenu() const { return menu_; }
  int getSelectedIndex() const { return selectedIndex_; }
  int getPageIndex() const { return pageIndex_; }
  const std::vector<std::string>& getSystemRecords() const { return systemRecords_; }
  const std::vector<friendreplies::TradeRecord>& getTradeRecords() const { return tradeRecords_; }
  // The record list built by the last record view.
  engine::ListView* getRecordList() const { return recordList_; }

 private:
  // Sends "1501" for `page` (from 0); its reply, whatever ends it, clears
  // the page on its way.
  void requestPage(int page);
  void onListReply(uint32_t generation, int page, const std::string& reply);
  void onRowTouched(int index, int part, const std::string& playerId);
  void onMenuChosen(int entry);
  // Opens the private conversation with the player in the chat window.
  void openPrivateChat(int64_t playerId, int32_t serverId);
  // The selected entry, or none.
  std::optional<Entry> selectedEntry() const;
  // An operation answered: the entry of the player becomes a friend again.
  void becameFriend(const std::string& playerId, int32_t intimacy);
  // Removes the player's entry; the selection stays on the entry it was on,
  // and is cleared when that was the removed one (then true).
  bool removeKeepingSelection(const std::string& playerId);
  void showByCount();
  void addRecordLine(const std::string& markup, float width);
  void addTradeLine(const friendreplies::TradeRecord& record, float width);
  void sendMessage(const char* func, const std::string& body, std::function<void(const std::string&)> onReply);

  // The last page read (from 0) and how many friends it held.
  int pageIndex_ = 0;
  int friendsInLastPage_ = 0;
  // The list being shown: each reset starts a new one, and a page of the
  // former list that comes late is not added to it.
  uint32_t generation_ = 0;
  RequestInFlight pageRequest_;
  int selectedIndex_ = -1;
  FloatMenu* menu_ = nullptr;
  SocialFriendList* list_ = nullptr;
  engine::ListView* recordList_ = nullptr;
  std::vector<std::string> systemRecords_;
  std::vector<friendreplies::TradeRecord> tradeRecords_;

  engine::Node* m_noneDataNode = nullptr;
  engine::Node* m_haveDataNode = nullptr;
  ListNullTip* m_listNullTip = nullptr;
  engine::Node* m_pLeftPanel = nullptr;
  engine::Node* m_listNode = nullptr;
  engine::Node* m_pRightPanel = nullptr;
  engine::Label* m_pTitle = nullptr;
  engine::Node* m_pNormalNode = nullptr;
  engine::Node* m_pRecordNode = nullptr;
  ControlButtonBase* m_pGivingBtn = nullptr;
  ControlButtonBase* m_pSeekBtn = nullptr;
  ListNullTip* m_pNotRecord = nullptr;
  engine::Node* m_pSeekNode = nullptr;
  engine::Node* m_pPropItemNode = nullptr;
  engine::Label* m_pWarehouse = nullptr;
  engine::Label* m_pNeedIntimacyLab = nullptr;
  engine::Label* m_pRNeedIntimacy = nullptr;
  ControlButtonBase* m_pRBtnNo = nullptr;
  ControlButtonBase* m_pRBtnOk = nullptr;
  ControlButtonBase* m_pCancelBtn = nullptr;
};

class SocialFriendUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
