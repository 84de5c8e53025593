/*
 * Loads the player's tradeable items, lets one be picked in a grid and sends it to a friend. The
 * inventory reply goes from requestHeldItems through tradeableItems into gifts_, which the grid
 * reads back through the data source methods. selectedIndex_ ties the parts together: the
 * highlighted cell, the right panel and the item that is sent are all looked up with it. The
 * friend's id and intimacy must be set before initUI, since the panel and the send button compare
 * against them. updateRightPanel stores the cost that onGiven later reports to the friends page.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendTradeUI.h"

#include <utility>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/MessageTip.h"
#include "Common/component/TabTip.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/widgets/Control.h"
#include "foundation/CFGItem.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "info/SocialFriendInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendLook.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendReplies.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendRequests.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendUI.h"

namespace {

using friendlook::kInfo;
using friendlook::kWhite;
using friendlook::setText;
using friendlook::style;
using friendlook::text;

const engine::Size kGridCell{120.0f, 150.0f};
const engine::Size kLargeIcon{145.0f, 145.0f};
const engine::Color3B kTooLow{255, 0, 0};
const engine::Color3B kCaption{189, 202, 223};
// Shared by onNodeLoaded and showIntimacyCost, so recolouring the cost does not change its size.
constexpr int kCostFontSize = 26;

}  // namespace

// --- Shared with the item request dialog ---------------------------------------

std::optional<std::vector<SocialFriendTradeUI::FriendTradeCellData>> SocialFriendTradeUI::tradeableItems(
    const std::string& reply) {
  const std::optional<std::vector<friendreplies::ItemCount>> held = friendreplies::readItemCounts(reply);
  // Nullopt and an empty vector mean different things here. Nullopt makes onHeldItems leave the
  // dialog as it is, while an empty vector is a valid answer that brings up the empty-list tip.
  if (!held) return std::nullopt;
  std::vector<FriendTradeCellData> items;
  const SocialFriendInfo* trade = SocialFriendInfo::instance(true);
  for (const friendreplies::ItemCount& item : *held) {
    if (trade->isCanTradeItem(item.first)) items.push_back({item.first, item.second});
  }
  return items;
}

void SocialFriendTradeUI::requestHeldItems(engine::Object* target, std::function<void(const std::string&)> onReply) {
  Model::RequestWithCallBack(
      target, friendrequests::kHeldItems, friendrequests::heldItems(PlayerInfo::instance(true)->getPlayerId(), {}),
      [handler = std::move(onReply)](const std::string& reply) { handler(reply); }, Model::SYNC_NONE);
}

std::optional<int32_t> SocialFriendTradeUI::intimacyCostOf(int32_t itemId) {
  // No table row gives nullopt, which is not the same as a cost of 0. onRequestBtnClick skips its
  // intimacy check only for nullopt; a cost of 0 is still compared.
  const CFGItem* row = CFGItem::getConfig(itemId);
  if (!row) return std::nullopt;
  return row->tradeIntimacy;
}

void SocialFriendTradeUI::showIntimacyCost(engine::Label* label, int32_t cost, int32_t friendIntimacy) {
  if (!label) return;
  label->setString(std::to_string(cost));
  // The parent is switched rather than the label, so whatever shares that node disappears with the
  // number when the cost is 0.
  if (label->getParent()) label->getParent()->setVisible(cost > 0);
  // The comparison is strict, as in onRequestBtnClick: with a cost of 50, an intimacy of 49 turns
  // the label red and an intimacy of 50 leaves it in the normal colour.
  style(label, kCostFontSize, friendIntimacy < cost ? kTooLow : kInfo);
}

void SocialFriendTradeUI::showItemTip(engine::Node* anchor, int32_t itemId) {
  TabTip::TipInfo tip;
  tip.target = anchor;
  tip.type = TabTip::TipType_Item;
  tip.data = new TabTip::ItemRecord{ItemTypeItem, itemId, -1};
  TabTip::showUI(tip);
}

// --- The dialog ------------------------------------------------------------------

SocialFriendTradeUI* SocialFriendTradeUI::createWithCCB() {
  const BaseViewOption options = BaseViewOption::Fixed(kViewId, kTitle, friendlook::kDialogSize, true, true);
  // The cast gives null when no view of this class was loaded, so a caller has to test the result
  // before using it.
  return dynamic_cast<SocialFriendTradeUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new SocialFriendTradeUILoader(), options));
}

bool SocialFriendTradeUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                    engine::Node* node) {
  // The strings are the contract with the layout file. A name that is changed on one side only
  // leaves its member null, and the part of the dialog that depends on it is then skipped by the
  // null tests below.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNullTip", ListNullTip, m_listNullTip);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rightNode", engine::Node, m_rightNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pListNode", engine::Node, m_pListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_targetItemNode", engine::Node, m_targetItemNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTargetLab", engine::Label, m_pTargetLab);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNeedIntimacyLab", engine::Label, m_pNeedIntimacyLab);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTargetItem", engine::Label, m_pTargetItem);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIntimacy", engine::Label, m_pIntimacy);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSelectTipLab", engine::Label, m_pSelectTipLab);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRequestBtn", ControlButtonBase, m_pRequestBtn);
  return false;
}

void SocialFriendTradeUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  setText(m_pSelectTipLab, "FriendTradeSelectTip");
  setText(m_pTargetLab, "FriendTradeTarget");
  setText(m_pNeedIntimacyLab, "FriendNeedIntimacy");
  if (m_listNullTip) m_listNullTip->setString(text("FriendTrade_item_null"));
  style(m_pTargetLab, 30, kWhite, true, friendlook::kTitleShadow);
  style(m_pSelectTipLab, 28, kCaption);
  style(m_pTargetItem, 24, kWhite);
  style(m_pNeedIntimacyLab, kCostFontSize, kInfo);
  style(m_pIntimacy, kCostFontSize, kInfo);
  // The press is passed on to onRequestBtnClick with a fixed event, so the range and intimacy
  // checks there apply to it.
  friendlook::setButton(m_pRequestBtn, "FriendGivingBtn", friendlook::kGoldShadow, [this] {
    onRequestBtnClick(m_pRequestBtn, engine::Control::kEventTouchUpInside);
  });
  // The dialog is both data source and delegate of the grid. gifts_ is still empty at this point,
  // so the grid has nothing to show until onHeldItems reloads it.
  grid_ = friendlook::addGrid(m_pListNode, this, this);
  if (m_rightNode) m_rightNode->setVisible(false);
}

void SocialFriendTradeUI::initUI() { reqGetItemInfo(); }

void SocialFriendTradeUI::reqGetItemInfo() {
  requestHeldItems(this, [this](const std::string& reply) { onHeldItems(reply); });
}

void SocialFriendTradeUI::onHeldItems(const std::string& reply) {
  std::optional<std::vector<FriendTradeCellData>> items = tradeableItems(reply);
  if (!items) return;
  gifts_.insert(gifts_.end(), items->begin(), items->end());
  // The index is set before reloadData because CollectionItemAtIndex compares against it to mark
  // the selected cell. With no items it is 0 as well, which is why later uses check it against the
  // size of gifts_.
  selectedIndex_ = 0;
  if (grid_) grid_->reloadData();
  // Null says that no cell was touched: the panel is filled for the first item without opening its
  // tip.
  updateRightPanel(nullptr);
  if (m_listNullTip) m_listNullTip->setVisible(gifts_.empty());
}

engine::Size SocialFriendTradeUI::itemSizeForTable(CollectionView*) { return kGridCell; }

int SocialFriendTradeUI::numberOfItemsInCollectionView(CollectionView*) { return static_cast<int>(gifts_.size()); }

CollectionViewItem* SocialFriendTradeUI::CollectionItemAtIndex(CollectionView* view, int index) {
  if (index < 0 || static_cast<size_t>(index) >= gifts_.size()) return nullptr;
  const FriendTradeCellData& gift = gifts_[static_cast<size_t>(index)];
  // A dequeued cell may still carry the data and highlight of another item. For that reason both
  // setItemData and setSelected run on each path below, for reused and new cells alike.
  auto* cell = dynamic_cast<CollectionViewCommonItem*>(view ? view->dequeueItem() : nullptr);
  if (!cell) cell = createItemByIdAndNum(gift.itemId, gift.count, true, true);
  if (!cell) return nullptr;
  cell->setItemData(ItemData{ItemTypeItem, gift.itemId, true, true, "", gift.count, true});
  cell->setSelected(index == selectedIndex_);
  return cell;
}

CollectionViewCommonItem* SocialFriendTradeUI::createItemByIdAndNum(int32_t itemId, int32_t count, bool withName,
                                                                    bool withCount) {
  // withName picks size and style together: true gives the 120 by 150 grid cell with a name, false
  // the 145 by 145 icon without one.
  CollectionViewCommonItem* cell = CollectionViewCommonItem::createWithCCB(
      withName ? kGridCell : kLargeIcon, withName ? ItemStyle_HaveName : ItemStyle_NoNameBigCount);
  if (cell) cell->setItemData(ItemData{ItemTypeItem, itemId, withName, withCount, "", count});
  return cell;
}

void SocialFriendTradeUI::collectionItemTouched(CollectionView* view, CollectionViewItem* item) {
  if (!item) return;
  // The old cell is cleared before the touched one is marked, so touching the selected item again
  // leaves it marked. If the grid has no cell at the old index there is nothing to clear: a cell
  // built later takes its state from selectedIndex_.
  if (auto* old = dynamic_cast<CollectionViewCommonItem*>(view ? view->itemAtIndex(selectedIndex_) : nullptr)) {
    old->setSelected(false);
  }
  if (auto* touched = dynamic_cast<CollectionViewCommonItem*>(item)) touched->setSelected(true);
  // Must be stored before updateRightPanel, which finds the gift by this index and uses the item
  // only as the anchor for the tip.
  selectedIndex_ = item->getIndex();
  updateRightPanel(item);
}

void SocialFriendTradeUI::updateRightPanel(CollectionViewItem* touched) {
  if (m_rightNode) m_rightNode->setVisible(!gifts_.empty());
  // The previous icon is removed first, since each call adds a new one.
  if (m_targetItemNode) m_targetItemNode->removeAllChildren();
  if (gifts_.empty()) {
    if (m_pRequestBtn) m_pRequestBtn->setVisible(false);
    return;
  }
  if (m_pRequestBtn) m_pRequestBtn->setVisible(true);
  // An index outside the list leaves the panel's texts as they were.
  if (selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= gifts_.size()) return;
  const FriendTradeCellData& gift = gifts_[static_cast<size_t>(selectedIndex_)];
  // An item the table lacks costs nothing (and shows no cost line).
  const std::optional<int32_t> cost = intimacyCostOf(gift.itemId);
  selectedCost_ = cost.value_or(0);
  if (cost) {
    if (m_pTargetItem) m_pTargetItem->setString(LanguageManager::instance(true)->getItemLanguageByItemType(gift.itemId));
    showIntimacyCost(m_pIntimacy, *cost, friendIntimacy_);
  }
  if (m_targetItemNode) {
    if (CollectionViewCommonItem* icon = createItemByIdAndNum(gift.itemId, gift.count, false, false)) {
      const engine::Size size = m_targetItemNode->getContentSize();
      // The middle anchor and half the node's size centre the icon: in a node of 200 by 100 it
      // sits at (100, 50).
      icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
      icon->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
      m_targetItemNode->addChild(icon);
    }
  }
  if (touched) showItemTip(touched, gift.itemId);
}

void SocialFriendTradeUI::onRequestBtnClick(engine::Object*, int) {
  // Covers a press before the items have come, when the index is still -1.
  if (selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= gifts_.size()) return;
  const int32_t itemId = gifts_[static_cast<size_t>(selectedIndex_)].itemId;
  const std::optional<int32_t> cost = intimacyCostOf(itemId);
  // Checked here so that a gift the friend's intimacy does not reach is answered with a toast and
  // no request. With a cost of 50, an intimacy of 30 stops here and 50 goes through.
  if (cost && friendIntimacy_ < *cost) {
    friendlook::errorToast(text("FriendIntimacy1"));
    return;
  }
  reqSendFriendTrade(friendPlayerId_, itemId);
}

void SocialFriendTradeUI::reqSendFriendTrade(const std::string& playerId, int32_t itemId) {
  // Joining the two flags with | gives an integer, which C++ does not turn back into the enum by
  // itself; hence the cast.
  giftGate_.send(this, friendrequests::kGiveItem, friendrequests::oneItem(playerId, itemId),
                 [this](const std::string&) { onGiven(); }, nullptr, GameRequestGate::Server::Message,
                 static_cast<Model::Sync>(Model::SYNC_COVER | Model::SYNC_COVER_SECOND));
}

void SocialFriendTradeUI::onGiven() {
  // Numbers travel as text and onEventRefreshList parses them again. The map lives on this stack
  // frame and is passed by address, so a listener may read it only during the dispatch and must
  // not keep the pointer.
  SocialFriendUI::RefreshValues values{{"type", "5"}, {"intimacy", std::to_string(selectedCost_)}};
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(SocialFriendUI::kRefreshEvent, &values);
  friendlook::normalToast(text("FriendTradeSendSuccessTip"));
  // Comes last, so that nothing here uses the dialog's members after it has left the view stack.
  popSelfFromViewStack();
}

engine::Node* SocialFriendTradeUILoader::createNode() const {
  return engine::createAutoreleased<SocialFriendTradeUI>();
}
