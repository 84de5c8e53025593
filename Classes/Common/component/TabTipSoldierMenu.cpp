/*
 * Shows soldiers in a tabbed grid and, if the request asks for it, a small strip of items for the
 * soldier chosen. The tab id ties the parts together: a switch stores it and reloads the grid,
 * which then draws its count and cells from that tab's group. A chosen soldier goes to the
 * request's callback, after which the strip opens or the tip closes. A press on a strip button
 * sends the item's id as an event and closes the tip.
 */
#include "Common/component/TabTipSoldierMenu.h"

#include <algorithm>
#include <cstdlib>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/MessageTip.h"
#include "Common/component/TabView.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/CFGItem.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"
#include "foundation/StrUtils.h"

namespace {

const engine::Color3B kBlack{0, 0, 0};
constexpr const char* kTipKey = "HallTrainingCampUI_soldierSelectTip";
constexpr const char* kTabButton = "panel/HallTrainingCampUI/HallTrainingCampUIMenuBtn";
// The icon of an item slot fills this much of its frame.
constexpr float kSlotIconFill = 0.99f;

// Accepts null, so a layout that lacks a label needs no test at the call.
void styleLabel(engine::Label* label, int size, engine::Color3B fill) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, fill, false, kBlack, false);
  setLabelStyle(label, style, false, kBlack, 1);
}

}  // namespace

TabTipSoldierMenu::~TabTipSoldierMenu() {
  // The listener's callbacks capture this object, so it must be off the dispatcher before the
  // object is gone.
  if (panelListener_) engine::TouchDispatcher::getInstance().removeListener(panelListener_.get());
  delete data_;
}

// The data is needed this early because the layout is loaded at the menu size it names. It is only
// read here; `setData` takes it over later.
TabTipSoldierMenu* TabTipSoldierMenu::showUI(TabTip::TipInfo& info) {
  if (!info.data) return nullptr;
  const auto* data = static_cast<TabTipSoldierMenuData*>(info.data);
  return dynamic_cast<TabTipSoldierMenu*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "TabTipSoldierMenu", kLayout, new TabTipSoldierMenuLoader(), data->menuSize));
}

std::vector<int32_t> TabTipSoldierMenu::getSoldierItemBySoldierId(int soldierId) {
  CFGItem::load(false);
  std::vector<int32_t> ids;
  for (const CFGItem& row : CFGItem::array) {
    // Rows of another kind are skipped even if they name the soldier. In a row of kind 2,
    // "101,102" matches soldier 101 as well as 102, and the ids come back in table order.
    if (row.kind != 2) continue;
    for (const std::string& piece : StrUtils::split(row.unitTypes, ",")) {
      if (std::atoi(piece.c_str()) == soldierId) ids.push_back(row.id);
    }
  }
  return ids;
}

bool TabTipSoldierMenu::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                  engine::Node* node) {
  TabTipListener* self = this;
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_pRootNode", engine::Node, root_);
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_bg", engine::NineSliceSprite, background_);
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_tabView", TabView, tabView_);
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_cententNode", engine::Node, contentNode_);
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_flagSp", engine::Sprite, flag_);
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_tipText", engine::Label, tipText_);
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_itemNode", engine::Node, itemNode_);
  return false;
}

void TabTipSoldierMenu::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  for (int slot = 0; slot < kSlots; ++slot) {
    // Tags are the contract with the layout: the slot's tag is its index, and inside it 0 is the
    // frame with the icon as its own child 0, 1 is the name and 2 is the button. A slot that is
    // missing stays null and is skipped wherever slots are used.
    slots_[slot] = itemNode_ ? itemNode_->getChildByTag(slot) : nullptr;
    if (!slots_[slot]) continue;
    frames_[slot] = slots_[slot]->getChildByTag(0);
    icons_[slot] = frames_[slot] ? dynamic_cast<engine::Sprite*>(frames_[slot]->getChildByTag(0)) : nullptr;
    names_[slot] = dynamic_cast<engine::Label*>(slots_[slot]->getChildByTag(1));
    buttons_[slot] = dynamic_cast<engine::ControlButton*>(slots_[slot]->getChildByTag(2));
    // Slots stay hidden until `showSoldierItem` has an item for them.
    slots_[slot]->setVisible(false);
    styleLabel(names_[slot], 20, engine::Color3B{165, 188, 228});
    if (buttons_[slot]) {
      buttons_[slot]->addTargetWithActionForControlEvents(
          this, [this](engine::Object* sender, int event) { onButtonClick(sender, event); },
          engine::Control::kEventTouchUpInside);
    }
  }
  if (tabView_) {
    tabView_->setButtonSize(engine::Size(tabView_->getContentSize().width, 72.0f), nullptr);
    tabView_->setButtonLayout(TabView::TileLayout_Vertical, engine::Vec2(0.0f, 8.0f));
    tabView_->setSwitchCallBack([this](int32_t, int32_t newId) {
      // The id must be stored before the reload, since the grid's questions are answered through
      // `currentItems`. The grid is tested because this callback is set before `setData` creates
      // it.
      currentTab_ = newId;
      if (grid_) grid_->reloadData();
    });
  }
  if (tipText_) {
    styleLabel(tipText_, 24, engine::Color3B{112, 126, 149});
    tipText_->setString(LanguageManager::instance(true)->getLanguage(kTipKey));
  }
}

void TabTipSoldierMenu::setData(TabTip::TipInfo& info) {
  if (!info.data) return;
  delete data_;
  target_ = info.target;
  data_ = static_cast<TabTipSoldierMenuData*>(info.data);
  // From here this object owns the data and frees it in the destructor or on the next request.
  info.data = nullptr;
  items_ = data_->items;

  engine::FontDefinition normal = createStrokeByArgs(36, engine::Color3B{182, 193, 220}, false, kBlack, false);
  engine::FontDefinition selected = createStrokeByArgs(36, engine::Color3B{255, 255, 255}, false, kBlack, false);
  if (tabView_) {
    for (const auto& title : data_->titles) {
      BaseButton* button = BaseButton::showUI(kTabButton);
      if (!button) continue;
      // The tag carries the title's key, which identifies the tab.
      button->setTag(title.first);
      button->setMode(1);
      button->setSelectBackGroundReplace(true);
      if (button->getLabel()) button->getLabel()->setString(title.second);
      button->setLabelFontDefinition(normal, selected, false, false, kBlack, kBlack, 1);
      tabView_->pushCell(button, nullptr, false);
    }
  }
  if (contentNode_) {
    // A repeated request drops the old grid here before a new one is created with this object as
    // both its source and its delegate.
    contentNode_->removeAllChildren();
    grid_ = CollectionView::create(this, contentNode_->getContentSize());
    grid_->setDirection(engine::ScrollView::Direction::Both);
    grid_->setMinSpace(engine::Size(10.0f, 10.0f));
    grid_->setBounceable(false);
    grid_->setDelegate(this);
    contentNode_->addChild(grid_);
  }
  // Selecting comes after the grid is created so that the switch callback has a grid to reload.
  // Without any groups no tab is selected, and the grid finds no items unless the current tab has
  // some.
  if (!items_.empty() && tabView_) tabView_->selectTab(items_.begin()->first, nullptr, false);
  if (itemNode_) itemNode_->setVisible(false);
  if (tipText_) tipText_->setVisible(data_->showTipText);

  // The previous listener is removed first, so a repeated request does not leave two of them
  // hiding the strip.
  if (panelListener_) engine::TouchDispatcher::getInstance().removeListener(panelListener_.get());
  panelListener_ = nullptr;
  if (itemNode_) {
    auto* listener = engine::TouchListener::create();
    // Touches are not swallowed, so the one that hides the strip can still reach the buttons and
    // the grid.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch*, engine::TouchEvent*) {
      // Returning false declines the touch, and its end is then not reported. The touch that opens
      // a hidden strip began while it was invisible, so it does not close it again.
      return data_ && data_->showSoldierItems && itemNode_->isVisible();
    };
    listener->onTouchEnded = [this](engine::Touch*, engine::TouchEvent*) { itemNode_->setVisible(false); };
    panelListener_ = listener;
    engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener, itemNode_);
  }
}

// Gives null when the current tab has no group, which the callers treat as an empty list. The
// pointer leads into `items_` and holds only until that is replaced.
const std::vector<ItemData>* TabTipSoldierMenu::currentItems() const {
  const auto found = items_.find(currentTab_);
  return found == items_.end() ? nullptr : &found->second;
}

int TabTipSoldierMenu::numberOfItemsInCollectionView(CollectionView* /*view*/) {
  const std::vector<ItemData>* items = currentItems();
  return items ? static_cast<int>(items->size()) : 0;
}

engine::Size TabTipSoldierMenu::itemSizeForTable(CollectionView* /*view*/) {
  return data_ ? data_->itemSize : engine::Size();
}

CollectionViewItem* TabTipSoldierMenu::CollectionItemAtIndex(CollectionView* view, int index) {
  // A cell that has scrolled out is reused before a new one is made. It still carries its former
  // soldier, so the data is set on every request and not just on creation.
  auto* item = dynamic_cast<CollectionViewCommonItem*>(view->dequeueItem());
  if (!item && data_) item = CollectionViewCommonItem::createWithCCB(data_->itemSize, data_->style);
  const std::vector<ItemData>* items = currentItems();
  if (item && items && index >= 0 && static_cast<size_t>(index) < items->size()) {
    item->setItemData((*items)[static_cast<size_t>(index)]);
  }
  return item;
}

void TabTipSoldierMenu::collectionItemTouched(CollectionView* /*view*/, CollectionViewItem* item) {
  const std::vector<ItemData>* items = currentItems();
  if (!item || !items || item->getIndex() < 0 || static_cast<size_t>(item->getIndex()) >= items->size()) return;
  // The copy stays valid even if the callback changes the lists.
  const ItemData chosen = (*items)[static_cast<size_t>(item->getIndex())];
  // A greyed soldier only brings up the message: the callback is not run and the menu stays open
  // for another choice.
  if (chosen.greyed) {
    MessageTip::addShowErrorTip(LanguageManager::instance(true)->getLanguage(kTipKey).c_str(), 1, 2.0f);
    return;
  }
  if (data_ && data_->callback) data_->callback(chosen);
  if (data_ && data_->showSoldierItems) {
    // The tip stays open in this case, since the player still has to pick an item from the strip.
    showSoldierItem(item, chosen.id);
  } else {
    TabTip::closeUI(TabTip::TipType_SoldierMenu);
  }
}

void TabTipSoldierMenu::showSoldierItem(engine::Node* item, int soldierId) {
  if (!itemNode_) return;
  itemNode_->setVisible(true);
  const engine::Size size = item->getContentSize();
  // The strip is attached at the middle of the cell, 25 points below its top: (60, 135) for a cell
  // of 120 by 160. Cell and strip have different parents, so the point passes through world space.
  const engine::Vec2 world = item->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height - 25.0f));
  if (itemNode_->getParent()) itemNode_->setPosition(itemNode_->getParent()->convertToNodeSpace(world));
  // Hiding all slots first keeps items of the previous soldier from remaining when the new one has
  // fewer.
  for (engine::Node* slot : slots_) {
    if (slot) slot->setVisible(false);
  }
  shownItems_ = getSoldierItemBySoldierId(soldierId);
  // Slot n shows item n, the same index `onButtonClick` uses to find the id. Items beyond the last
  // slot are not shown, and a missing slot skips its item without shifting the others.
  for (int slot = 0; slot < kSlots && static_cast<size_t>(slot) < shownItems_.size(); ++slot) {
    if (!slots_[slot]) continue;
    const ItemInfo display = getItemInfoByType(ItemTypeItem, shownItems_[static_cast<size_t>(slot)], false, false);
    slots_[slot]->setVisible(true);
    if (engine::Sprite* icon = icons_[slot]) {
      icon->setScale(1.0f);
      icon->setSpriteFrame(display.icon);
      const engine::SpriteFrame* frame = icon->getSpriteFrame();
      if (frames_[slot] && frame && frame->getOriginalSize().width > 0.0f && frame->getOriginalSize().height > 0.0f) {
        const engine::Size area = frames_[slot]->getContentSize();
        // The smaller ratio fits both sides: a picture of 160 by 80 in a frame 80 square gets
        // min(0.495, 0.99) = 0.495.
        icon->setScale(std::min(area.width * kSlotIconFill / frame->getOriginalSize().width,
                                area.height * kSlotIconFill / frame->getOriginalSize().height));
      }
    }
    if (names_[slot]) names_[slot]->setString(display.name);
  }
}

void TabTipSoldierMenu::onButtonClick(engine::Object* sender, int /*controlEvent*/) {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (sender && sender == buttons_[slot] && static_cast<size_t>(slot) < shownItems_.size()) {
      int32_t id = shownItems_[static_cast<size_t>(slot)];
      // The event carries the address of a local variable, so a receiver must copy the id during
      // the dispatch and not keep the pointer.
      engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kItemChosenEvent, &id);
      break;
    }
  }
  // The tip closes after any press, even when no slot matched and no event was sent.
  TabTip::closeUI(TabTip::TipType_SoldierMenu);
}

void TabTipSoldierMenu::onTabTipDidRemove() {
  // Carries no data: a receiver learns that the menu has gone, not whether anything was chosen.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kClosedEvent);
}

engine::Vec2 TabTipSoldierMenu::getOffSet() {
  if (!target_) return engine::Vec2(0.0f, 0.0f);
  const engine::Size window = engine::Director::getInstance()->getVisibleSize();
  // The window's centre is expressed in the target's own space, so the panel is centred in the
  // window and not on the target. A centre at x 300 and a panel 500 wide give an offset of 50,
  // with the panel's top at the target's lower edge.
  const engine::Vec2 centre = target_->convertToNodeSpace(engine::Vec2(window.width * 0.5f, window.height * 0.5f));
  return engine::Vec2(centre.x - getContentSize().width * 0.5f, -getContentSize().height);
}

engine::Vec2 TabTipSoldierMenu::getOffSetSecond() {
  if (!target_) return engine::Vec2(0.0f, 0.0f);
  // Above the target there is no centring: the panel starts at the target's left edge.
  return engine::Vec2(0.0f, target_->getContentSize().height);
}

void TabTipSoldierMenu::setRootPos(const engine::Vec2& /*position*/) {
  if (!target_ || !flag_ || !flag_->getParent()) return;
  // The flag follows the middle of the target's lower edge, and only its x changes. That keeps it
  // on the target although the panel itself is placed by the window.
  const engine::Vec2 world = target_->convertToWorldSpace(engine::Vec2(target_->getContentSize().width * 0.5f, 0.0f));
  flag_->setPositionX(flag_->getParent()->convertToNodeSpace(world).x);
}
