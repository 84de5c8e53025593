#pragma once
// The card tab of the player card: asks the message server for one player's
// card once, when the page is built ("1702" {"PID", "SID"}), and draws it
// from the shared card record: head and frame, rank, sex, nickname, title,
// alliance and job, friend mark and the common units. Beside it one button
// column: add friend ("1502" {"PId", "SId"}), alliance invitation ("1301")
// and private chat for another player; nickname, title and head for the own
// card, which follows "event_hall_playerinfo" while it is shown. A friend
// request or an invitation on its way is not sent again by a second press.
// Other players' names and titles are shown as literal text.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/component/CollectionView.h"
#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/ItemData.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class BaseButton;
class PlayerHeadUI;

class PlayerCardUI : public BaseView,
                     public engine::LayoutMemberAssigner,
                     public engine::LayoutNodeLoadedListener,
                     public TabViewCenterCellListener,
                     public CollectionViewDataSource,
                     public CollectionViewDelegate {
 public:
  static constexpr const char* kClassName = "PlayerCardUI";
  static constexpr const char* kLayout = "ccbi/panel/PlayerCardUI/PlayerCardUI.ccbi";
  static constexpr const char* kButtonLayout = "panel/PlayerCardUI/PlayerCardUIBtn";
  static constexpr const char* kCardRequest = "1702";
  static constexpr const char* kFriendRequest = "1502";
  static constexpr const char* kInviteRequest = "1301";
  // Vertical gap between the buttons of a column.
  static constexpr float kButtonGap = 33.0f;
  // Room one common unit takes in its row.
  static constexpr float kUnitSlotWidth = 222.0f;

  PlayerCardUI();
  static PlayerCardUI* showUI(long long playerId, int serverId, const engine::Size& size);
  // Fills the shared card record from a "1702" reply's "data" object; false
  // (the record untouched) without one.
  static bool readCard(const std::string& reply);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  // The page asks for its card once, when it is built.
  void onSwitchToMySelf(TabEvent*) override {}

  engine::Size itemSizeForTable(CollectionView* view) override;
  CollectionViewItem* CollectionItemAtIndex(CollectionView* view, int index) override;
  int numberOfItemsInCollectionView(CollectionView* view) override;
  void collectionItemTouched(CollectionView*, CollectionViewItem*) override {}

  void getData();
  void onHaveData(const std::string& reply);
  void setDetailInfoUI();
  void refresh();
  void addFriend();
  void inviteBattle();
  void privateChat();

  const std::vector<ItemData>& getCommonUnitItems() const { return commonUnitItems_; }
  BaseButton* getFriendButton() const { return friendButton_; }
  BaseButton* getClubButton() const { return clubButton_; }
  BaseButton* getChatButton() const { return chatButton_; }
  BaseButton* getNameButton() const { return nameButton_; }
  BaseButton* getTitleButton() const { return titleButton_; }
  BaseButton* getHeadButton() const { return headButton_; }

 private:
  BaseButton* makeButton(engine::Node* parent, const char* icon, const char* labelKey, std::function<void()> action);
  void drawHeadAndSex(int32_t head, int32_t frame, int32_t sex);
  void drawTitle(const std::string& name);
  void onToastReply(const std::string& reply);

  long long playerId_ = 0;
  int serverId_ = 0;
  BaseButton* friendButton_ = nullptr;
  BaseButton* clubButton_ = nullptr;
  BaseButton* chatButton_ = nullptr;
  BaseButton* nameButton_ = nullptr;
  BaseButton* titleButton_ = nullptr;
  BaseButton* headButton_ = nullptr;
  // A friend request and an invitation go out one at a time each.
  GameRequestGate friendGate_;
  GameRequestGate inviteGate_;
  std::vector<ItemData> commonUnitItems_;
  CollectionView* commonUnitsView_ = nullptr;

  PlayerHeadUI* m_headShot = nullptr;
  engine::Sprite* junxian_img = nullptr;
  engine::Label* junxian_label = nullptr;
  engine::Sprite* sex_icon_img = nullptr;
  engine::Label* name_label = nullptr;
  engine::Label* friend_label = nullptr;
  engine::Label* title_label = nullptr;
  engine::Label* teamname_label = nullptr;
  engine::Label* teamleader_label = nullptr;
  engine::Node* fun_node = nullptr;
  engine::Node* myFun_node = nullptr;
  engine::Label* used_soldier_label = nullptr;
  engine::Node* soldier_content_node = nullptr;
};

class PlayerCardUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
