#pragma once
// The item gift dialog (view 44): the player's own items that friends may
// trade, in a grid with their counts; the selected one shown large with its
// name and the intimacy it costs. A gift needs the friend's intimacy to reach
// that cost; it sends "1601" (always one item), tells the friends page by
// "event_refresh_friend_list" how much intimacy it cost, and closes. The
// dialog asks the game server for the player's items ("10603") when the
// friends page starts it with `initUI`. One gift at a time: the waiting cover
// gives way after the connect time-out while the gift may still run, so a
// press while one is on its way sends nothing; any end of it lets the next go.
//
// The helpers at the end serve the item request dialog as well: the
// tradeable items of an inventory reply, the cost line's colour and the item
// tip beside an icon.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Common/component/CollectionView.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "ui/Panels/hallUI/GameRequestGate.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/LayoutSelectorResolver.h"

namespace engine {
class Label;
}  // namespace engine
class CollectionViewCommonItem;
class ControlButtonBase;
class ListNullTip;

class SocialFriendTradeUI : public BaseView,
                            public engine::LayoutMemberAssigner,
                            public engine::LayoutSelectorResolver,
                            public engine::LayoutNodeLoadedListener,
                            public CollectionViewDataSource,
                            public CollectionViewDelegate {
 public:
  // One item the player holds: its id and count.
  struct FriendTradeCellData {
    int32_t itemId = 0;
    int32_t count = 0;
  };
  static constexpr int kViewId = 44;
  static constexpr const char* kClassName = "SocialFriendTradeUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/SocialFriendTradeUI.ccbi";
  static constexpr const char* kTitle = "hallSocialContactUI/hallSocialContactUI_tradeTitle.png";

  // The dialog, unpushed.
  static SocialFriendTradeUI* createWithCCB();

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

  void initUI();
  void reqGetItemInfo();
  void updateRightPanel(CollectionViewItem* touched);
  static CollectionViewCommonItem* createItemByIdAndNum(int32_t itemId, int32_t count, bool withName,
                                                        bool withCount);
  void reqSendFriendTrade(const std::string& playerId, int32_t itemId);
  void onRequestBtnClick(engine::Object* sender, int controlEvent);

  const std::vector<FriendTradeCellData>& getGifts() const { return gifts_; }
  int getSelectedIndex() const { return selectedIndex_; }
  CollectionView* getGrid() const { return grid_; }

  // --- Shared with the item request dialog ---
  // The tradeable items of an inventory reply, in reply order; none when its "data" is no object.
  static std::optional<std::vector<FriendTradeCellData>> tradeableItems(const std::string& reply);
  // The inventory request: every item the player holds ("IId" empty).
  static void requestHeldItems(engine::Object* target, std::function<void(const std::string&)> onReply);
  // The intimacy an item costs, when the item table has the item.
  static std::optional<int32_t> intimacyCostOf(int32_t itemId);
  // The cost label: the cost, red while the friend's intimacy is below it.
  static void showIntimacyCost(engine::Label* label, int32_t cost, int32_t friendIntimacy);
  // The item's tip beside the node.
  static void showItemTip(engine::Node* anchor, int32_t itemId);

 private:
  void onHeldItems(const std::string& reply);
  void onGiven();

  std::string friendPlayerId_;
  int32_t friendIntimacy_ = 0;
  std::vector<FriendTradeCellData> gifts_;
  int selectedIndex_ = -1;
  int32_t selectedCost_ = 0;
  CollectionView* grid_ = nullptr;
  GameRequestGate giftGate_;

  ListNullTip* m_listNullTip = nullptr;
  engine::Node* m_rightNode = nullptr;
  engine::Node* m_pListNode = nullptr;
  engine::Node* m_targetItemNode = nullptr;
  engine::Label* m_pTargetLab = nullptr;
  engine::Label* m_pNeedIntimacyLab = nullptr;
  engine::Label* m_pTargetItem = nullptr;
  engine::Label* m_pIntimacy = nullptr;
  engine::Label* m_pSelectTipLab = nullptr;
  ControlButtonBase* m_pRequestBtn = nullptr;
};

class SocialFriendTradeUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
