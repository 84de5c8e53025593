/*
 * Runs the popup in which a player asks for a soldier item and offers one of their own, or agrees
 * to another member's request. Loading the layout starts a page-by-page fetch of the held items,
 * and the end of that fetch draws the panels. Clicks and menu events then change mode_,
 * selectingSlot_ and the two item ids, and refreshUI redraws from them. firstItemId_ is the item
 * this player gets and secondItemId_ the one they give, with -1 for none chosen. Posting or
 * agreeing sends one request, and its callback closes the popup, on a refusal too.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionExChangeUI.h"

#include <algorithm>
#include <map>
#include <optional>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/TabTip.h"
#include "Common/component/TabTipSoldierMenu.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/base/Director.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "foundation/ItemInfo.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionExChangeRules.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendLook.h"

using friendlook::show;
using friendlook::style;

namespace {

// Cover, cover in its second mode, and the refusal handed to the callback too.
const Model::Sync kCoveredWithRefusal = Model::SYNC_COVER | Model::SYNC_COVER_SECOND | Model::SYNC_ERROR_CALLBACK;
constexpr int kTextSize = 24;
constexpr int kButtonTextSize = 30;
constexpr float kIconSide = 110.0f;
const engine::Color3B kHint{103, 118, 143};
// Colours the held count and its caption when the player has none of the item to give.
const engine::Color3B kShort{193, 78, 69};
// The soldiers of the wanted-item menu; the items of the offered-item menu.
constexpr int kSoldierKind = 51;
const engine::Size kMenuSize{1010.0f, 375.0f};
const engine::Size kEntrySize{120.0f, 146.0f};

// Layout members start out unbound, so a label the layout does not supply is skipped here instead
// of being checked at each call.
void setText(engine::Label* label, const std::string& text) {
  if (label) label->setString(text);
}

// The item's icon at 110 × 110 points.
void showIcon(engine::Sprite* icon, int32_t itemId) {
  if (!icon) return;
  // The same sprite is reused for different items, so the scale of the previous icon is cleared
  // before the new frame is measured and fitted.
  icon->setScale(1.0f);
  icon->setSpriteFrame(getItemInfoByType(ItemTypeItem, itemId, false, false).icon);
  const engine::SpriteFrame* frame = icon->getSpriteFrame();
  // The size check keeps a missing or empty frame from causing a division by zero. Width and
  // height are scaled apart: an 88 by 220 frame gets scales 1.25 and 0.5, so it fills the square
  // without keeping its proportions.
  if (frame && frame->getOriginalSize().width > 0.0f && frame->getOriginalSize().height > 0.0f) {
    icon->setScaleX(kIconSide / frame->getOriginalSize().width);
    icon->setScaleY(kIconSide / frame->getOriginalSize().height);
  }
}

void placeAt(engine::Node* node, const engine::Node* parent, float x, float y) {
  if (!node || !parent) return;
  const engine::Size size = parent->getContentSize();
  node->setPosition(engine::Vec2(size.width * x, size.height * y));
}

// The keys are the unit types also used for the menu's item lists, so a title and its entries meet
// under the same number. The texts are looked up as BtnSoldier_1 to BtnSoldier_3.
std::map<int32_t, std::string> tabTitles() {
  std::map<int32_t, std::string> titles;
  for (int32_t type = exchangerules::kFirstUnitType; type <= exchangerules::kLastUnitType; ++type) {
    titles[type] = friendlook::text(("BtnSoldier_" + std::to_string(type)).c_str());
  }
  return titles;
}

// Both menus go through here. The callers build the data with new, pass it on with the tip and do
// not touch it afterwards.
void showMenu(TabTipSoldierMenuData* data, engine::Node* anchor) {
  TabTip::TipInfo tip;
  tip.target = anchor;
  tip.type = TabTip::TipType_SoldierMenu;
  tip.data = data;
  tip.swallow = true;
  TabTip::showUI(tip);
}

}  // namespace

BattleUnionExChangeUI* BattleUnionExChangeUI::showUI() {
  const BaseViewOption options = BaseViewOption::Fixed(kViewId, kTitle, friendlook::kDialogSize, true, true);
  auto* view = dynamic_cast<BattleUnionExChangeUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new BattleUnionExChangeUILoader(), options));
  // A failed load or a view of another class gives null, which is also returned, so callers must
  // check it before using the view.
  if (view) view->pushSelfToViewStack();
  return view;
}

BattleUnionExChangeUI::BattleUnionExChangeUI() {
  // Both menus report through these two events, which do not say which slot the pick was for;
  // selectingSlot_ holds that. The lambdas capture this, so the listeners must not outlive the
  // view; they are handed to pushEventListener for that reason.
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  pushEventListener(events->addCustomEventListener(TabTipSoldierMenu::kItemChosenEvent,
                                                   [this](engine::CustomEvent* event) { onSelectItemChange(event); }));
  pushEventListener(events->addCustomEventListener(TabTipSoldierMenu::kClosedEvent,
                                                   [this](engine::CustomEvent* event) { onSelectItemClose(event); }));
}

// Only stores the request and draws nothing; the next refreshUI shows it, normally the one at the
// end of the item fetch. Call it on the view from showUI before that fetch ends. The second id is
// the item this player must hold, as refreshUI and agree count that one.
void BattleUnionExChangeUI::showAgreeExchangeUI(const std::string& tradeId, int32_t firstItemId,
                                                int32_t secondItemId) {
  mode_ = kAgreeing;
  tradeId_ = tradeId;
  firstItemId_ = firstItemId;
  secondItemId_ = secondItemId;
}

bool BattleUnionExChangeUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                      engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_downNode", engine::Node, m_downNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_downTipLabel", engine::Label, m_downTipLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node1", engine::Node, m_node1);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node1_item1_node", engine::Node, m_node1_item1_node);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node1_item_plus", engine::Sprite, m_node1_item_plus);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node1_item_icon", engine::Sprite, m_node1_item_icon);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node1_item_btn", ControlButtonBase, m_node1_item_btn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node1_item_title", engine::Label, m_node1_item_title);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node1_item_centent", engine::Label, m_node1_item_centent);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node2", engine::Node, m_node2);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node2_centent_icon", engine::Sprite, m_node2_centent_icon);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node2_item1_node", engine::Node, m_node2_item1_node);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node2_item1_plus", engine::Sprite, m_node2_item1_plus);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node2_item1_icon", engine::Sprite, m_node2_item1_icon);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node2_item1_change", engine::Sprite, m_node2_item1_change);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node2_item1_btn", ControlButtonBase, m_node2_item1_btn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node2_item1_title", engine::Label, m_node2_item1_title);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node2_item1_centent", engine::Label, m_node2_item1_centent);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node2_item2_node", engine::Node, m_node2_item2_node);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node2_item2_plus", engine::Sprite, m_node2_item2_plus);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node2_item2_icon", engine::Sprite, m_node2_item2_icon);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node2_item2_change", engine::Sprite, m_node2_item2_change);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node2_item2_btn", ControlButtonBase, m_node2_item2_btn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node2_item2_title", engine::Label, m_node2_item2_title);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node2_item2_centent", engine::Label, m_node2_item2_centent);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node2_item2_numTip", engine::Label, m_node2_item2_numTip);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node2_item2_num", engine::Label, m_node2_item2_num);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_node2_tip", engine::Label, m_node2_tip);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_sendBtn", ControlButtonBase, m_sendBtn);
  return false;
}

void BattleUnionExChangeUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  style(m_downTipLabel, kTextSize, kHint);
  setText(m_downTipLabel, friendlook::text("BattleUnionExChangeUI_down_tip"));
  for (engine::Label* title : {m_node1_item_title, m_node2_item1_title, m_node2_item2_title}) {
    style(title, kTextSize, friendlook::kWhite, true, friendlook::kTitleShadow);
  }
  for (engine::Label* content : {m_node1_item_centent, m_node2_item1_centent, m_node2_item2_centent}) {
    style(content, kTextSize, friendlook::kInfo);
  }
  setText(m_node1_item_title, friendlook::text("BattleUnionExChangeUI_item_title"));
  setText(m_node1_item_centent, friendlook::text("BattleUnionExChangeUI_item_centent"));
  setText(m_node2_item1_title, friendlook::text("BattleUnionExChangeUI_item_title"));
  setText(m_node2_item2_title, friendlook::text("BattleUnionExChangeUI_myitem_title"));
  // The four buttons share one handler, which tells them apart by the sender pointer.
  for (ControlButtonBase* button : {m_node1_item_btn, m_node2_item1_btn, m_node2_item2_btn, m_sendBtn}) {
    if (!button) continue;
    button->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onButtonClick(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  // Which panel applies and what the player holds are not settled yet, so both panels stay hidden
  // until onOwnItemsPage calls refreshUI.
  show(m_node1, false);
  show(m_node2, false);
  show(m_downNode, false);
  requestOwnItems();
}

// --- Own items ---

void BattleUnionExChangeUI::requestOwnItems() {
  // Asks for the page in ownPage_ only. onOwnItemsPage moves that number on and calls back here,
  // so the pages arrive one after another and in order.
  Model::RequestWithCallBack(
      this, kOwnItemsRequest, backpackreplies::inventoryPageBody(kSoldierItemType, ownPage_),
      [this](const std::string& reply) { onOwnItemsPage(reply); }, static_cast<Model::Sync>(7));
}

void BattleUnionExChangeUI::onOwnItemsPage(const std::string& reply) {
  // The page is appended to ownPages_, so its own size is the growth. With 20 entries before and
  // 33 after, the page held 13, and that number decides whether another is requested.
  const size_t before = ownPages_.size();
  const bool read = backpackreplies::readMaterialPage(reply, ownPages_);
  // Later pages are asked for while a page comes back full, so an item past
  // the first twenty still counts as held.
  if (read && backpackreplies::wantsNextInventoryPage(ownPages_.size() - before, ownPage_)) {
    ++ownPage_;
    requestOwnItems();
    return;
  }
  // Reached after the last page, and also when a page cannot be read; the list is then built from
  // what has been collected so far, so the popup is drawn in either case.
  myItems_.clear();
  for (const backpackreplies::MaterialEntry& entry : ownPages_) {
    ItemData item;
    item.kind = ItemTypeItem;
    item.id = entry.id;
    item.count = entry.count;
    myItems_.push_back(item);
  }
  // The collected pages and the page number go back to their start, so another fetch would begin
  // at page 1 without counting these entries twice.
  ownPages_.clear();
  ownPage_ = 1;
  refreshUI();
}

// Gives 0 for an item not in the list, and for every item until the fetch has filled myItems_.
int32_t BattleUnionExChangeUI::getMyItemNum(int32_t itemId) const {
  const auto found =
      std::find_if(myItems_.begin(), myItems_.end(), [itemId](const ItemData& item) { return item.id == itemId; });
  return found == myItems_.end() ? 0 : found->count;
}

// --- Rules over the state ---

bool BattleUnionExChangeUI::checkConformRules() {
  if (mode_ != kPosting) return false;
  if (firstItemId_ == -1) {
    secondItemId_ = -1;
    return false;
  }
  if (secondItemId_ == -1) return false;
  if (exchangerules::isConformRules(firstItemId_, secondItemId_)) return true;
  secondItemId_ = -1;
  return false;
}

std::vector<ItemData> BattleUnionExChangeUI::getMyConformRulesItems() const {
  return exchangerules::conformingItems(myItems_, firstItemId_);
}

// --- Drawing ---

void BattleUnionExChangeUI::refreshUI() {
  // Keep this first and keep the call on the left of the &&. checkConformRules may reset
  // secondItemId_, and the name and icon below are taken from that id; with the operands swapped,
  // an open menu would skip the reset.
  show(m_sendBtn, checkConformRules() && selectingSlot_ == kNoSlot);
  // -1 is no item id, so it is never looked up and the name stays empty.
  const std::string itemName1 = firstItemId_ == -1 ? "" : getItemInfoByType(ItemTypeItem, firstItemId_, false, false).name;
  const std::string itemName2 =
      secondItemId_ == -1 ? "" : getItemInfoByType(ItemTypeItem, secondItemId_, false, false).name;
  if (mode_ == kChoosing) {
    show(m_node1, true);
    show(m_node2, false);
    // While its menu is open the item sits higher in the panel and its text is hidden. In a panel
    // 400 high it moves from 236 to 300.
    placeAt(m_node1_item1_node, m_node1, 0.5f, selectingSlot_ == kFirstPanelSlot ? 0.75f : 0.59f);
    show(m_node1_item_centent, selectingSlot_ != kFirstPanelSlot);
    show(m_node1_item_plus, firstItemId_ == -1);
    show(m_node1_item_icon, firstItemId_ != -1);
    if (firstItemId_ != -1) showIcon(m_node1_item_icon, firstItemId_);
  } else if (mode_ == kPosting) {
    show(m_node1, false);
    show(m_node2, true);
    show(m_node2_item1_btn, true);
    show(m_node2_item2_btn, true);
    show(m_node2_item2_numTip, false);
    show(m_node2_item2_num, false);
    show(m_node2_tip, false);
    // Both prompts are written on each redraw, before the item names, so a slot whose item was
    // dropped shows its prompt again instead of the old name.
    setText(m_node2_item1_centent, friendlook::text("BattleUnionExChangeUI_item_centent"));
    setText(m_node2_item2_centent, friendlook::text("BattleUnionExChangeUI_item_mycentent"));
    if (m_sendBtn) {
      m_sendBtn->setTitle(friendlook::text("BattleUnionExChangeUI_sendchange_btn"));
      style(m_sendBtn->getTitleLabel(), kButtonTextSize, friendlook::kWhite);
    }
    struct SlotParts {
      int32_t item;
      // A reference to one of the two name strings above, which live until refreshUI returns and
      // so outlast the loop.
      const std::string& name;
      engine::Sprite* plus;
      engine::Sprite* icon;
      engine::Sprite* change;
      engine::Label* content;
    };
    for (const SlotParts& slot :
         {SlotParts{firstItemId_, itemName1, m_node2_item1_plus, m_node2_item1_icon, m_node2_item1_change,
                    m_node2_item1_centent},
          SlotParts{secondItemId_, itemName2, m_node2_item2_plus, m_node2_item2_icon, m_node2_item2_change,
                    m_node2_item2_centent}}) {
      const bool chosen = slot.item != -1;
      show(slot.plus, !chosen);
      show(slot.icon, chosen);
      show(slot.change, chosen);
      // An empty slot keeps the prompt set above; only a chosen item replaces it with its name.
      if (chosen) {
        showIcon(slot.icon, slot.item);
        setText(slot.content, slot.name);
      }
    }
    // Either menu of this panel hides the texts of both slots, not just of the one being chosen.
    const bool menuOfSecondPanel = selectingSlot_ == kWantedSlot || selectingSlot_ == kOfferedSlot;
    show(m_node2_item1_centent, !menuOfSecondPanel);
    show(m_node2_item2_centent, !menuOfSecondPanel);
  } else {
    show(m_node1, false);
    show(m_node2, true);
    show(m_node2_item1_btn, false);
    show(m_node2_item2_btn, false);
    show(m_node2_item2_numTip, true);
    show(m_node2_item2_num, true);
    show(m_node2_tip, false);
    // checkConformRules is false in this mode, so the first line of refreshUI has hidden the
    // button. It is shown here and hidden again below if the player lacks the item or has no
    // exchanges left.
    show(m_sendBtn, true);
    if (m_sendBtn) {
      m_sendBtn->setTitle(friendlook::text("BattleUnionExChangeUI_agreechange_btn"));
      style(m_sendBtn->getTitleLabel(), kButtonTextSize, friendlook::kWhite);
    }
    showIcon(m_node2_item1_icon, firstItemId_);
    showIcon(m_node2_item2_icon, secondItemId_);
    show(m_node2_item1_icon, true);
    show(m_node2_item2_icon, true);
    setText(m_node2_item1_centent, itemName1);
    setText(m_node2_item2_centent, itemName2);
    show(m_node2_item1_centent, true);
    show(m_node2_item2_centent, true);
    for (engine::Sprite* hidden : {m_node2_item1_change, m_node2_item2_change, m_node2_item1_plus, m_node2_item2_plus}) {
      show(hidden, false);
    }
    setText(m_node2_item2_numTip, friendlook::text("BattleUnionExChangeUI_myitem_numtip"));
    // Restyled on each redraw, so the short colour set below does not stay once the item is held.
    // That is why the else branch only has to style the number.
    style(m_node2_item2_numTip, kTextSize, friendlook::kWhite, true, friendlook::kTitleShadow);
    const int32_t held = getMyItemNum(secondItemId_);
    setText(m_node2_item2_num, std::to_string(held));
    if (held < 1) {
      style(m_node2_item2_numTip, kTextSize, kShort);
      style(m_node2_item2_num, kTextSize, kShort);
      show(m_sendBtn, false);
    } else {
      style(m_node2_item2_num, kTextSize, friendlook::kWhite);
    }
    // Checked apart from the held count, so both notices can show at once; either one is enough to
    // hide the button.
    if (PlayerInfo::instance(true)->getClubExchangeCount() < 1) {
      show(m_node2_tip, true);
      setText(m_node2_tip, friendlook::text("BattleUnionExChangeUI_count_null"));
      style(m_node2_tip, kTextSize, friendlook::kWhite, true, friendlook::kTitleShadow);
      show(m_sendBtn, false);
    }
    placeAt(m_node2_item1_node, m_node2, 0.3f, 0.6f);
    placeAt(m_node2_centent_icon, m_node2, 0.5f, 0.6f);
    placeAt(m_node2_item2_node, m_node2, 0.7f, 0.6f);
  }
  // The hint at the bottom shows only while choosing or posting with no menu open.
  show(m_downNode, selectingSlot_ == kNoSlot && mode_ != kAgreeing);
}

// --- Buttons and menus ---

void BattleUnionExChangeUI::onButtonClick(engine::Object* sender, int) {
  if (sender == m_node1_item_btn) {
    showWantedMenu(kFirstPanelSlot, m_node1_item1_node);
  } else if (sender == m_node2_item1_btn) {
    showWantedMenu(kWantedSlot, m_node2_item1_node);
  } else if (sender == m_node2_item2_btn) {
    showOfferedMenu();
  } else if (sender == m_sendBtn) {
    // In kChoosing neither call is made. The modes exclude each other, so one click starts at most
    // one of the two.
    if (mode_ == kPosting) post();
    if (mode_ == kAgreeing) agree();
  }
}

void BattleUnionExChangeUI::showWantedMenu(int32_t slot, engine::Node* anchor) {
  // The slot is set and drawn before the menu opens. refreshUI reads the slot to place the item
  // node, and in the first panel that node is the menu's anchor, so opening the menu first would
  // attach it to the old place.
  selectingSlot_ = slot;
  refreshUI();
  auto* data = new TabTipSoldierMenuData();
  // The entries are soldiers, carrying unit ids. What comes back in the chosen event is stored as
  // an item id, so the menu has to turn a soldier into one of its items, which showSoldierItems
  // below asks for.
  for (int32_t type = exchangerules::kFirstUnitType; type <= exchangerules::kLastUnitType; ++type) {
    std::vector<ItemData>& entries = data->items[type];
    for (const CFGUnit& unit : exchangerules::getSoldierCfgWithType(type)) {
      ItemData soldier;
      soldier.kind = static_cast<ItemType>(kSoldierKind);
      soldier.id = unit.id;
      soldier.showName = true;
      soldier.showCount = false;
      soldier.touchEnabled = false;
      soldier.greyed = false;
      soldier.useIcon = true;
      entries.push_back(soldier);
    }
  }
  data->titles = tabTitles();
  data->style = ItemStyle_SoldierHaveName;
  data->menuSize = kMenuSize;
  data->itemSize = kEntrySize;
  data->showSoldierItems = true;
  showMenu(data, anchor);
}

void BattleUnionExChangeUI::showOfferedMenu() {
  selectingSlot_ = kOfferedSlot;
  refreshUI();
  auto* data = new TabTipSoldierMenuData();
  // Without a wanted item nothing conforms, and the menu opens with three empty tabs.
  data->items = exchangerules::offeredMenuEntries(myItems_, firstItemId_);
  data->titles = tabTitles();
  data->style = ItemStyle_HaveName;
  data->menuSize = kMenuSize;
  data->itemSize = kEntrySize;
  data->showSoldierItems = false;
  // The offered item arrives through this callback, since onSelectItemChange changes no id for
  // this slot. It only stores the id; the redraw comes from the menu's events. It captures this,
  // so the menu must be closed before the view goes, as close does.
  data->callback = [this](ItemData chosen) { secondItemId_ = chosen.id; };
  showMenu(data, m_node2_item2_node);
}

void BattleUnionExChangeUI::onSelectItemChange(engine::CustomEvent* event) {
  const auto* id = event ? static_cast<const int32_t*>(event->getUserData()) : nullptr;
  // An event without an id changes nothing, and the slot stays marked as being chosen.
  if (!id) return;
  if (selectingSlot_ == kFirstPanelSlot) {
    firstItemId_ = *id;
    // The first pick moves the popup to the two-item panel. Nothing sets the mode back, so later
    // changes of the wanted item come through kWantedSlot.
    mode_ = kPosting;
  } else if (selectingSlot_ == kWantedSlot) {
    firstItemId_ = *id;
  }
  selectingSlot_ = kNoSlot;
  refreshUI();
}

// Closing without a pick keeps both ids. Clearing the slot brings back the texts and, for a
// conforming pair, the send button; doing so again after a pick changes nothing more.
void BattleUnionExChangeUI::onSelectItemClose(engine::CustomEvent*) {
  selectingSlot_ = kNoSlot;
  refreshUI();
}

// --- Posting and agreeing ---

void BattleUnionExChangeUI::post() {
  // The offered id goes first, although it is the second member; swapping the two would offer the
  // item the player wants. In this mode the send button shows only after checkConformRules passes,
  // which keeps -1 out of the body.
  answerGate_.send(
      this, kPostRequest, exchangerules::postBody(secondItemId_, firstItemId_),
      [this](const std::string& reply) {
        // Refusals reach this callback too. They give no value, so the stored exchange time stays
        // as it was and the popup just closes.
        if (const std::optional<int32_t> end = exchangerules::readPostReply(reply)) {
          PlayerInfo::instance(true)->setClubExchangeTime(*end);
        }
        close();
      },
      nullptr, GameRequestGate::Server::Message, kCoveredWithRefusal);
}

void BattleUnionExChangeUI::agree() {
  // Must come before the checks below: they close the popup, which a second click should not do
  // while the first request is waiting for its answer.
  if (answerGate_.pending()) return;
  if (getMyItemNum(secondItemId_) < 1) {
    friendlook::errorToast(friendlook::text("BattleUnionExChangeUI_notenought_item"));
    close();
    return;
  }
  PlayerInfo* player = PlayerInfo::instance(true);
  // PlayerInfo is shared, so its count may have changed since the button was drawn; it is read
  // again before sending.
  if (player->getClubExchangeCount() < 1) {
    friendlook::errorToast(friendlook::text("BattleUnionExChangeUI_count_null"));
    close();
    return;
  }
  answerGate_.send(
      this, kAgreeRequest, exchangerules::agreeBody(tradeId_),
      [this](const std::string& reply) {
        const int error = Model::isErrorHttpReturn(reply);
        if (error == 0) {
          PlayerInfo* self = PlayerInfo::instance(true);
          // The count is lowered here by one and only on success, for example from 3 to 2, so
          // refusals use up no exchange.
          self->setClubExchangeCount(self->getClubExchangeCount() - 1);
          friendlook::normalToast(friendlook::text("BattleUnionExChangeUI_exchange_success"));
        } else if (exchangerules::isAgreeReplyGone(reply)) {
          // The request no longer exists, so its chat entry is expired by the trade id. Other
          // refusals leave the entry alone.
          ChatClubListener::instance(true)->expireDiffChatInfo(ChatClubListener::DiffInfoType_Exchange, tradeId_);
        }
        close();
      },
      nullptr, GameRequestGate::Server::Message, kCoveredWithRefusal);
}

void BattleUnionExChangeUI::close() {
  // The menu goes first, because its callback and events still point at this view.
  TabTip::closeUI(TabTip::TipType_SoldierMenu);
  popSelfFromViewStack();
}

engine::Node* BattleUnionExChangeUILoader::createNode() const {
  return engine::createAutoreleased<BattleUnionExChangeUI>();
}
