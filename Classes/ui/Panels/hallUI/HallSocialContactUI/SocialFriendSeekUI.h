#pragma once
// The item request dialog (view 45): the player picks a unit from a grid of
// one unit category (the drop list: infantry, vehicles, aircraft), then one
// of the at most two tradeable items of that unit's pack; the dialog shows
// how many of it the player holds and the intimacy the request costs. A
// request needs the friend's intimacy to reach that cost; it sends "1602"
// (always one item), tells the friends page by "event_refresh_friend_list"
// that the friend now has the player's pending request, and closes. The
// player's items ("10603") are asked for as soon as the layout is loaded.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/component/CollectionView.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendTradeUI.h"

namespace engine {
class Label;
}  // namespace engine
class CollectionViewCommonItem;
class ControlButtonBase;
class DropListButton;
class ListNullTip;

class SocialFriendSeekUI : public BaseView,
                           public engine::LayoutMemberAssigner,
                           public engine::LayoutSelectorResolver,
                           public engine::LayoutNodeLoadedListener,
                           public CollectionViewDataSource,
                           public CollectionViewDelegate {
 public:
  using FriendTradeCellData = SocialFriendTradeUI::FriendTradeCellData;
  static constexpr int kViewId = 45;
  static constexpr const char* kClassName = "SocialFriendSeekUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/SocialFriendSeekUI.ccbi";
  static constexpr const char* kTitle = "hallSocialContactUI/hallSocialContactUI_propsAsk.png";
  // The children of a target slot.
  static constexpr int kSlotIconTag = 1;
  static constexpr int kSlotNameTag = 2;
  static constexpr int kSlotCountTag = 3;
  static constexpr int kSlots = 2;

  // The dialog, unpushed; its inventory request has gone out.
  static SocialFriendSeekUI* createWithCCB();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  engine::Size itemSizeForTable(CollectionView* view) override;
  CollectionViewItem* CollectionItemAtIndex(CollectionView* view, int index) override;
  int numberOfItemsInCollectionView(CollectionView* view) override;
  void collectionItemTouched(CollectionView* view, CollectionViewItem* item) override;

  virtual const std::string& getFPid() const { return friendPlayerId_; }
  virtual void setFPid(const std::string& playerId) { friendPlayerId_ = playerId; }
  virtual int32_t getFCL() const { return friendIntimacy_; }
  virtual void setFCL(int32_t intimacy) { friendIntimacy_ = intimacy; }

  void reqGetItemInfo();
  // The unit types of a category (0, 1, 2; any other like 0) by menu order.
  static std::vector<int32_t> getSoldiersData(int category);
  void updateRightPanel();
  // The held count of an item, 0 when the player holds none.
  int32_t getItemNum(int32_t itemId) const;
  static CollectionViewCommonItem* createItemByIdAndNum(int32_t id, bool isUnit, int32_t count);
  void reqSendFriendSeek(const std::string& playerId, int32_t itemId);
  void onRequestBtnClick(engine::Object* sender, int controlEvent);

  const std::vector<int32_t>& getUnits() const { return units_; }
  int getSelectedUnitIndex() const { return selectedUnit_; }
  int getCategory() const { return category_; }
  int32_t getSelectedTargetId() const { return targetId_; }
  DropListButton* getDropList() const { return dropList_; }
  CollectionView* getGrid() const { return grid_; }
  engine::Node* getTargetSlot(int slot) const { return slot == 1 ? m_targetItemNode1 : m_targetItemNode2; }

 private:
  void onHeldItems(const std::string& reply);
  void onCategory(int category);
  void onTargetTouched(CollectionViewCommonItem* icon, int32_t itemId);
  void fillSlot(int slot, const FriendTradeCellData* target);

  std::string friendPlayerId_;
  int32_t friendIntimacy_ = 0;
  std::vector<FriendTradeCellData> inventory_;
  std::vector<int32_t> units_;
  int selectedUnit_ = -1;
  int category_ = -1;
  CollectionViewCommonItem* targetIcon_ = nullptr;
  int32_t targetId_ = 0;
  int32_t requestedId_ = 0;
  CollectionView* grid_ = nullptr;
  DropListButton* dropList_ = nullptr;

  engine::Node* m_pListNode = nullptr;
  engine::Node* m_targetPosNode1 = nullptr;
  engine::Node* m_targetPosNode2 = nullptr;
  engine::Node* m_targetItemNode1 = nullptr;
  engine::Node* m_targetItemNode2 = nullptr;
  engine::Label* m_pTargetLab = nullptr;
  engine::Label* m_pNeedIntimacyLab = nullptr;
  engine::Label* m_pIntimacy = nullptr;
  engine::Label* m_pSelectTipLab = nullptr;
  ControlButtonBase* m_pRequestBtn = nullptr;
  engine::Node* m_pDropNode = nullptr;
  ListNullTip* m_listNullTip = nullptr;
};

class SocialFriendSeekUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
