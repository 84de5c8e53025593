#pragma once
// The materials page of the backpack: one material kind at a time (tabs 1
// drawings, 2 main parts, 3 accessories; item-table type = tab + 1) as a grid
// of icons with their counts, and the selected material's detail panel with
// its sell price and sell button. The kind's list comes from the server
// ("10601") twenty at a time: while a page comes back full the next one is
// asked for, and only the joined pages replace the store's list, so no
// material is hidden. A sale through the sell dialog ("ui_update_itemlist")
// takes the sold number off the store, keeps the material selected while
// some of it remains and toasts the total.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/component/CollectionView.h"
#include "Common/component/TabEvent.h"
#include "Common/component/TabView.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/CFGItem.h"
#include "info/ItemData.h"
#include "ui/Panels/hallUI/HallBackPackUI/BackpackReplies.h"
#include "ui/Panels/hallUI/HallBackPackUI/SellItemUI.h"
#include "ui/Panels/hallUI/RequestInFlight.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class BaseButton;
class ControlButtonBase;
class CurrencyLabel;
class CollectionViewCommonItem;
class ListNullTip;

class MyMaterialUI : public BaseView,
                     public engine::LayoutMemberAssigner,
                     public engine::LayoutNodeLoadedListener,
                     public TabViewCenterCellListener,
                     public CollectionViewDataSource,
                     public CollectionViewDelegate {
 public:
  static constexpr const char* kClassName = "MyMaterialUI";
  static constexpr const char* kLayout = "ccbi/panel/HallBackPackUI/MyMaterialUI.ccbi";
  static constexpr const char* kListRequest = "10601";
  static constexpr const char* kSoldEvent = SellItemUI::kSoldEvent;
  static constexpr int kPageSize = backpackreplies::kInventoryPageSize;
  static constexpr int kMaxPages = backpackreplies::kMaxInventoryPages;
  static constexpr int16_t kFirstTab = 1;

  // The page at the size of the host's content area (not on the stack).
  static MyMaterialUI* showUI(const engine::Size& size);

  MyMaterialUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  // Asks for the current kind again; an event's record (second 32-bit field
  // an item id) first moves to that item's kind and selects it.
  void onSwitchToMySelf(TabEvent* event) override;
  // Selects material tab tabs[0]; the data is not read.
  void selectMenuWithTabs(const std::vector<int>& tabs, void* data) override;

  void onGetData();
  void onHaveData(uint32_t generation, const std::string& reply);
  void setItemList(int type);
  void showDetailInfo();
  void buyHandle(engine::Object* sender, int controlEvent);
  void updateItemList(engine::CustomEvent* event);

  engine::Size itemSizeForTable(CollectionView* view) override;
  CollectionViewItem* CollectionItemAtIndex(CollectionView* view, int index) override;
  int numberOfItemsInCollectionView(CollectionView* view) override;
  void collectionItemTouched(CollectionView* view, CollectionViewItem* item) override;

  int16_t getCurrentTab() const { return currentTab_; }
  const std::vector<ItemData>& getGridList() const { return gridList_; }
  int getSelectedIndex() const { return selectedIndex_; }
  CollectionView* getCollectionView() const { return collection_; }

 private:
  void sendPage();

  int16_t currentTab_ = kFirstTab;
  int16_t page_ = 1;
  int32_t rememberedItem_ = 0;
  int selectedIndex_ = 0;
  CollectionViewCommonItem* selectedCell_ = nullptr;
  std::vector<CFGItem> records_;
  std::vector<ItemData> gridList_;
  // The pages of the current kind read so far.
  std::vector<backpackreplies::MaterialEntry> pending_;
  // Each first page starts a new generation; replies of an older one are dropped.
  uint32_t generation_ = 0;
  // The page request on its way; its handling's end (a refused or lost
  // reply too) clears it.
  RequestInFlight pageRequest_;
  int16_t askedTab_ = kFirstTab;

  engine::Node* baseNode_ = nullptr;
  engine::Node* contentList_ = nullptr;
  TabView* menuTab_ = nullptr;
  BaseButton* tabButtons_[3] = {nullptr, nullptr, nullptr};
  engine::Node* detailNode_ = nullptr;
  engine::Node* nameNode_ = nullptr;
  engine::Node* detailLabelNode_ = nullptr;
  engine::Node* sizeNode_ = nullptr;
  engine::Sprite* detailIcon_ = nullptr;
  engine::Label* nameLabel_ = nullptr;
  engine::Label* haveLabel_ = nullptr;
  engine::Label* haveNumLabel_ = nullptr;
  engine::Label* detailLabel_ = nullptr;
  engine::Label* usedLabel_ = nullptr;
  engine::Label* costLabel_ = nullptr;
  CurrencyLabel* coinLabel_ = nullptr;
  ListNullTip* listNullTip_ = nullptr;
  ControlButtonBase* sellButton_ = nullptr;
  CollectionView* collection_ = nullptr;
};

class MyMaterialUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
