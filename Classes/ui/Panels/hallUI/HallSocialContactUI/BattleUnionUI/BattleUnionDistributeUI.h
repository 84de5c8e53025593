#pragma once
// The item distribution popup (view 36), opened from a member row's quick
// menu with that member's record: the alliance warehouse ("1403") as a grid,
// one item picked and a count typed or stepped (1 up to the stock), paid
// with the member's alliance score at the item's points per unit. The total
// is counted in 64 bits so that no count and price can wrap it; a total
// above the member's score is refused before sending. "1401" gives the
// items, one request at a time under the cover; on success the member's
// score is lowered in `BattleUnionInfo` and the member list and warehouse
// are announced changed.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Common/component/CollectionView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "engine/widgets/EditBox.h"
#include "info/BattleUnionInfo.h"
#include "info/ItemData.h"
#include "ui/Panels/hallUI/LocalDataPopup.h"

class ControlButtonBase;
class ListNullTip;
class PlayerHeadUI;
namespace engine {
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine

// An item cell of the distribution family: highlight, icon and name.
class BattleUnionDistributeItem : public CollectionViewItem,
                                  public engine::LayoutMemberAssigner,
                                  public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "BattleUnionDistributeItem";
  static constexpr const char* kLayout =
      "ccbi/panel/HallSocialContactUI/BattleUnionUI/BattleUnionDistributeItem.ccbi";
  static BattleUnionDistributeItem* create();
  static BattleUnionDistributeItem* createWithCCB(const engine::Size& size);
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  virtual void setSelected(bool selected);
  virtual void setData(const CommonAwardInfo& award);
  virtual const CommonAwardInfo& getData() const { return award_; }

 private:
  CommonAwardInfo award_;
  engine::NineSliceSprite* m_highlightedSprite = nullptr;
  engine::Sprite* m_iconSprite = nullptr;
  engine::Label* m_nameLabel = nullptr;
};

class BattleUnionDistributeItemLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

class BattleUnionDistributeUI : public LocalDataPopup,
                                public engine::LayoutMemberAssigner,
                                public engine::LayoutSelectorResolver,
                                public engine::LayoutNodeLoadedListener,
                                public CollectionViewDataSource,
                                public CollectionViewDelegate,
                                public engine::EditBoxDelegate {
 public:
  static constexpr int kViewId = 36;
  static constexpr const char* kClassName = "BattleUnionDistributeUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/BattleUnionUI/BattleUnionDistributeUI.ccbi";
  static constexpr const char* kTitle = "hallSocialContactUI/hallSocialContactUI_distribution.png";
  static constexpr int kCountLength = 3;

  static BattleUnionDistributeUI* createWithPlayerInfo(const BattleUnionInfo::BattleUnionItem& record);
  virtual void initWithPlayerInfo(const BattleUnionInfo::BattleUnionItem& record);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  engine::LayoutControlHandler onResolveCCBCCControlSelector(engine::Object* target,
                                                             const char* selectorName) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Asks the message server for the warehouse.
  void requestData() override;
  void onDataResponded(const std::string& reply) override;
  void freshUI() override;

  engine::Size itemSizeForTable(CollectionView* view) override;
  CollectionViewItem* CollectionItemAtIndex(CollectionView* view, int index) override;
  int numberOfItemsInCollectionView(CollectionView* view) override;
  void collectionItemTouched(CollectionView* view, CollectionViewItem* item) override;

  void editBoxEditingDidBegin(engine::EditBox*) override {}
  void editBoxReturn(engine::EditBox*) override {}
  void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
  void editBoxEditingDidEndWithAction(engine::EditBox* box, EndAction action) override;

  void onAddClicked(engine::Object* sender, int controlEvent);
  void onConfirm(engine::Object* sender, int controlEvent);
  void requestDistribute();
  void onDistributeResponded(const std::string& reply);
  void setIntegral();

  const std::vector<std::pair<ItemData, int>>& getItems() const { return items_; }
  int getSelectedIndex() const { return selectedIndex_; }
  int64_t getTotalCost() const { return totalCost_; }
  int32_t getCount() const;
  engine::EditBox* getCountBox() const { return countBox_; }
  CollectionView* getGrid() const { return grid_; }
  const BattleUnionInfo::BattleUnionItem& getMember() const { return member_; }

 private:
  const std::pair<ItemData, int>* selected() const;
  void setCount(int32_t count);

  BattleUnionInfo::BattleUnionItem member_;
  std::vector<std::pair<ItemData, int>> items_;
  int selectedIndex_ = -1;
  int64_t totalCost_ = 0;
  // What "1401" gave, taken off the score when the server agrees.
  int64_t sentCost_ = 0;
  engine::EditBox* countBox_ = nullptr;
  CollectionView* grid_ = nullptr;

  PlayerHeadUI* m_headShot = nullptr;
  engine::Label* m_nickNameLabel = nullptr;
  engine::Label* m_unionScoreTitle = nullptr;
  engine::Label* m_unionScoreLabel = nullptr;
  engine::Label* m_pDistributionLabel = nullptr;
  engine::Label* m_pSelectTipLab = nullptr;
  engine::Node* m_pNumNode = nullptr;
  ControlButtonBase* m_pReductionBtn = nullptr;
  ControlButtonBase* m_pAddBtn = nullptr;
  engine::Label* m_pIntimacyLabel = nullptr;
  engine::Label* m_pIntimacy = nullptr;
  ControlButtonBase* m_confirmButton = nullptr;
  engine::Node* m_collectionViewFrame = nullptr;
  ListNullTip* m_listNullTip = nullptr;
};

class BattleUnionDistributeUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
