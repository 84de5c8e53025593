#pragma once
// The soldier menu of the pop-up tip (type 4): a column of tabs beside a grid
// of item icons; the caller supplies the icons of every tab. A chosen icon is
// reported and either closes the tip or opens a small panel over the icon
// with up to two items of the chosen soldier, each with a button. A greyed
// icon is refused with a toast. The menu hangs below its target, centred on
// the window, or above it when it would reach the bottom of the window.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Common/component/CollectionView.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/TabTip.h"
#include "engine/base/RefPtr.h"
#include "engine/touch/TouchListener.h"
#include "info/ItemData.h"

namespace engine {
class ControlButton;
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine
class TabView;

class TabTipSoldierMenu : public engine::LayoutMemberAssigner,
                          public engine::LayoutNodeLoadedListener,
                          public TabTipListener,
                          public CollectionViewDataSource,
                          public CollectionViewDelegate {
 public:
  static constexpr const char* kLayout = "ccbi/panel/CommonUI/TabTip/TabTipSoldierMenu.ccbi";
  static constexpr const char* kItemChosenEvent = "event_ui_close_soldier_item_list";
  static constexpr const char* kClosedEvent = "event_ui_close_soldier_select_list";
  static constexpr int kSlots = 2;

  // The data of a soldier-menu request.
  struct TabTipSoldierMenuData {
    std::map<int32_t, std::vector<ItemData>> items;
    std::map<int32_t, std::string> titles;
    std::function<void(ItemData)> callback;
    ItemStyle style = ItemStyle_NoName;
    engine::Size menuSize;
    engine::Size itemSize;
    bool showSoldierItems = false;
    bool showTipText = false;
  };

  ~TabTipSoldierMenu() override;
  // Reads the layout at the data's menu size; null without data or layout.
  static TabTipSoldierMenu* showUI(TabTip::TipInfo& info);
  // The ids of the items of kind 2 that serve the soldier, in table order.
  static std::vector<int32_t> getSoldierItemBySoldierId(int soldierId);

  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  engine::Size itemSizeForTable(CollectionView* view) override;
  CollectionViewItem* CollectionItemAtIndex(CollectionView* view, int index) override;
  int numberOfItemsInCollectionView(CollectionView* view) override;
  void collectionItemTouched(CollectionView* view, CollectionViewItem* item) override;
  void setData(TabTip::TipInfo& info) override;
  void onTabTipDidRemove() override;
  engine::Vec2 getOffSet() override;
  engine::Vec2 getOffSetSecond() override;
  TabTip::LimitAlignment getLimitAlignment() override { return TabTip::LimitAlignment_Vertical; }
  void setRootPos(const engine::Vec2& position) override;

  void showSoldierItem(engine::Node* item, int soldierId);
  void onButtonClick(engine::Object* sender, int controlEvent);

  TabView* getTabView() const { return tabView_; }
  CollectionView* getGrid() const { return grid_; }
  engine::Node* getItemPanel() const { return itemNode_; }
  engine::Label* getTipText() const { return tipText_; }
  int32_t getCurrentTab() const { return currentTab_; }
  engine::Node* getSlot(int slot) const { return slots_[slot]; }
  engine::ControlButton* getSlotButton(int slot) const { return buttons_[slot]; }
  engine::Label* getSlotName(int slot) const { return names_[slot]; }

 private:
  const std::vector<ItemData>* currentItems() const;

  engine::Node* root_ = nullptr;
  engine::NineSliceSprite* background_ = nullptr;
  TabView* tabView_ = nullptr;
  engine::Node* contentNode_ = nullptr;
  CollectionView* grid_ = nullptr;
  engine::Sprite* flag_ = nullptr;
  engine::Label* tipText_ = nullptr;
  engine::Node* itemNode_ = nullptr;
  engine::Node* slots_[kSlots] = {nullptr, nullptr};
  engine::Node* frames_[kSlots] = {nullptr, nullptr};
  engine::Sprite* icons_[kSlots] = {nullptr, nullptr};
  engine::Label* names_[kSlots] = {nullptr, nullptr};
  engine::ControlButton* buttons_[kSlots] = {nullptr, nullptr};
  engine::RefPtr<engine::Node> target_;
  TabTipSoldierMenuData* data_ = nullptr;
  int32_t currentTab_ = 0;
  std::map<int32_t, std::vector<ItemData>> items_;
  std::vector<int32_t> shownItems_;
  engine::RefPtr<engine::TouchListener> panelListener_;
};

using TabTipSoldierMenuData = TabTipSoldierMenu::TabTipSoldierMenuData;

class TabTipSoldierMenuLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return engine::createAutoreleased<TabTipSoldierMenu>(); }
};
