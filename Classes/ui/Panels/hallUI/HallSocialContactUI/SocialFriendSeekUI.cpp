/*
 * Runs a chain of choices: a category fills units_, a unit fills the target slots, and a touched
 * target sets targetId_, which the request button sends. Loading the layout builds the grid and
 * the drop list and then asks for the held items; their reply fills inventory_ and picks the first
 * category, which starts the chain. updateRightPanel rebuilds the slots whenever the category or
 * the touched unit changes. The friend's id and intimacy come from outside through setFPid and
 * setFCL, and are read when a target is touched or requested.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendSeekUI.h"

#include <algorithm>
#include <utility>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/DropListButton.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/MessageTip.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/widgets/Control.h"
#include "foundation/CFGUnit.h"
#include "foundation/CFGUnitPack.h"
#include "foundation/LanguageManager.h"
#include "foundation/UnitTypeIds.h"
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
using friendlook::show;
using friendlook::style;
using friendlook::text;

// Serves both as the grid's cell size and as the size unit cards are created with, so the two stay
// in step.
const engine::Size kUnitCell{120.0f, 150.0f};
const engine::Size kTargetIcon{100.0f, 100.0f};
const engine::Color3B kCaption{189, 202, 223};

// The drop list's categories: entry id, its text, the building its units come from.
struct Category {
  int id;
  const char* textKey;
  int packType;
};
// The first entry doubles as the default: onHeldItems opens the dialog on it, and getSoldiersData
// falls back to its pack type. Reordering the table therefore changes both.
constexpr Category kCategories[] = {
    {0, "BtnSoldier_1", unittype::kBarrack},
    {1, "BtnSoldier_2", unittype::kChariotFactory},
    {2, "BtnSoldier_3", unittype::kAirCommand},
};

// The tradeable items of a unit's pack: its first and second material, in that order.
std::vector<SocialFriendTradeUI::FriendTradeCellData> targetsOf(const CFGUnitPack& pack) {
  std::vector<SocialFriendTradeUI::FriendTradeCellData> targets;
  const SocialFriendInfo* trade = SocialFriendInfo::instance(true);
  const std::pair<int32_t, int32_t> materials[] = {{pack.material1Id, pack.material1Count},
                                                   {pack.material2Id, pack.material2Count}};
  for (const auto& [id, count] : materials) {
    // A skipped material leaves no gap. With materials {0, 0} and {1203, 5}, where 1203 is
    // tradeable, the result is the single target {1203, 5}, which then takes slot 1. The count is
    // the pack's own figure, not what the player holds.
    if (id > 0 && trade->isCanTradeItem(id)) targets.push_back({id, count});
  }
  return targets;
}

}  // namespace

// The cast gives null when the load does not yield this dialog, so callers need to check. They
// also have to call setFPid and setFCL before the player can request anything, since the id starts
// empty and the intimacy at 0.
SocialFriendSeekUI* SocialFriendSeekUI::createWithCCB() {
  const BaseViewOption options = BaseViewOption::Fixed(kViewId, kTitle, friendlook::kDialogSize, true, true);
  return dynamic_cast<SocialFriendSeekUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new SocialFriendSeekUILoader(), options));
}

// The strings must match the member names used in the layout. A pointer that is not assigned here
// stays null, which is why later code tests nodes such as m_pDropNode before using them.
bool SocialFriendSeekUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                   engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pListNode", engine::Node, m_pListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_targetPosNode1", engine::Node, m_targetPosNode1);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_targetPosNode2", engine::Node, m_targetPosNode2);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_targetItemNode1", engine::Node, m_targetItemNode1);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_targetItemNode2", engine::Node, m_targetItemNode2);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTargetLab", engine::Label, m_pTargetLab);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNeedIntimacyLab", engine::Label, m_pNeedIntimacyLab);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIntimacy", engine::Label, m_pIntimacy);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSelectTipLab", engine::Label, m_pSelectTipLab);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRequestBtn", ControlButtonBase, m_pRequestBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pDropNode", engine::Node, m_pDropNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNullTip", ListNullTip, m_listNullTip);
  return false;
}

void SocialFriendSeekUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  setText(m_pSelectTipLab, "FriendSeekSelectTip1");
  setText(m_pTargetLab, "FriendSeekTarget");
  setText(m_pNeedIntimacyLab, "FriendNeedIntimacy");
  if (m_listNullTip) m_listNullTip->setString(text("FriendTrade_item_null"));
  style(m_pTargetLab, 30, kWhite, true, friendlook::kTitleShadow);
  style(m_pSelectTipLab, 28, kCaption);
  style(m_pNeedIntimacyLab, 26, kInfo);
  style(m_pIntimacy, 26, kInfo);
  // The button's callback carries no arguments, so it passes a fixed sender and event to
  // onRequestBtnClick, which ignores both.
  friendlook::setButton(m_pRequestBtn, "FriendSeekBtn", friendlook::kGoldShadow, [this] {
    onRequestBtnClick(m_pRequestBtn, engine::Control::kEventTouchUpInside);
  });
  grid_ = friendlook::addGrid(m_pListNode, this, this);
  if (m_pDropNode) {
    dropList_ = DropListButton::showUI(m_pDropNode->getContentSize());
    if (dropList_) {
      m_pDropNode->addChild(dropList_);
      for (const Category& category : kCategories) dropList_->pushCell(category.id, text(category.textKey));
      // An empty selection is ignored; otherwise the first id alone decides the category.
      dropList_->setSelectBack([this](std::vector<int32_t> ids) {
        if (!ids.empty()) onCategory(ids.front());
      });
    }
  }
  // Comes last so that the grid and the drop list with its entries already exist when onHeldItems
  // selects a category.
  reqGetItemInfo();
}

void SocialFriendSeekUI::reqGetItemInfo() {
  SocialFriendTradeUI::requestHeldItems(this, [this](const std::string& reply) { onHeldItems(reply); });
}

void SocialFriendSeekUI::onHeldItems(const std::string& reply) {
  std::optional<std::vector<FriendTradeCellData>> items = SocialFriendTradeUI::tradeableItems(reply);
  if (!items) return;
  // The inventory has to be filled before a category is chosen below, because choosing one draws
  // the slots, and their held counts are read from inventory_.
  inventory_.insert(inventory_.end(), items->begin(), items->end());
  if (dropList_) {
    dropList_->select(kCategories[0].id, true);
  } else {
    // Without a drop list the category is set directly, so the grid still gets its units.
    onCategory(kCategories[0].id);
  }
}

void SocialFriendSeekUI::onCategory(int category) {
  // Choosing the current category again keeps the selected unit and target. category_ starts at
  // -1, so the first choice of category 0 gets through.
  if (category == category_) return;
  category_ = category;
  units_ = getSoldiersData(category);
  // Set before the reload, because CollectionItemAtIndex compares against selectedUnit_ to decide
  // which cell is highlighted. The first unit of a new category thus starts selected.
  selectedUnit_ = 0;
  if (grid_) grid_->reloadData();
  updateRightPanel();
}

std::vector<int32_t> SocialFriendSeekUI::getSoldiersData(int category) {
  int packType = kCategories[0].packType;
  for (const Category& known : kCategories) {
    if (known.id == category) packType = known.packType;
  }
  CFGUnitPack::load(false);
  std::vector<std::pair<int32_t, int32_t>> units;  // (menu order, unit type)
  for (const CFGUnitPack& pack : CFGUnitPack::array) {
    if (pack.packTab != packType) continue;
    // Packs whose unit has no configuration are left out, as they have no menu order to sort by.
    if (const CFGUnit* unit = CFGUnit::getConfig(pack.unitType)) units.emplace_back(unit->menuOrder, unit->id);
  }
  // The stable sort keeps units of equal menu order in pack table order: (3, A), (1, B), (3, C)
  // becomes B, A, C.
  std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int32_t> types;
  types.reserve(units.size());
  for (const auto& unit : units) types.push_back(unit.second);
  return types;
}

int32_t SocialFriendSeekUI::getItemNum(int32_t itemId) const {
  for (const FriendTradeCellData& item : inventory_) {
    // The first entry with this id decides; counts are not added up over several entries.
    if (item.itemId == itemId) return item.count;
  }
  return 0;
}

engine::Size SocialFriendSeekUI::itemSizeForTable(CollectionView*) { return kUnitCell; }

int SocialFriendSeekUI::numberOfItemsInCollectionView(CollectionView*) { return static_cast<int>(units_.size()); }

CollectionViewItem* SocialFriendSeekUI::CollectionItemAtIndex(CollectionView* view, int index) {
  if (index < 0 || static_cast<size_t>(index) >= units_.size()) return nullptr;
  const int32_t unit = units_[static_cast<size_t>(index)];
  auto* cell = dynamic_cast<CollectionViewCommonItem*>(view ? view->dequeueItem() : nullptr);
  if (!cell) cell = createItemByIdAndNum(unit, true, 0);
  if (!cell) return nullptr;
  // Set on reused and new cells alike, because a dequeued cell still carries the unit and
  // highlight of its earlier index. The same goes for the selected state below.
  cell->setItemData(ItemData{ItemTypeSoldier, unit, true, false, "", 0, true});
  cell->setSelected(index == selectedUnit_);
  return cell;
}

// Units and items share this factory: isUnit picks the cell size, the display style and the item
// type together. It returns null when the cell cannot be created, so callers check.
CollectionViewCommonItem* SocialFriendSeekUI::createItemByIdAndNum(int32_t id, bool isUnit, int32_t count) {
  CollectionViewCommonItem* cell = CollectionViewCommonItem::createWithCCB(
      isUnit ? kUnitCell : kTargetIcon, isUnit ? ItemStyle_SoldierHaveName : ItemStyle_NoNameBigCount);
  if (cell) cell->setItemData(ItemData{isUnit ? ItemTypeSoldier : ItemTypeItem, id, isUnit, false, "", count});
  return cell;
}

void SocialFriendSeekUI::collectionItemTouched(CollectionView* view, CollectionViewItem* item) {
  if (!item) return;
  // The old cell is cleared before the new one is marked, so touching the selected cell again
  // leaves it highlighted. A null old cell is simply passed over, and the new index is stored only
  // after the old one has been used.
  if (auto* old = dynamic_cast<CollectionViewCommonItem*>(view ? view->itemAtIndex(selectedUnit_) : nullptr)) {
    old->setSelected(false);
  }
  if (auto* touched = dynamic_cast<CollectionViewCommonItem*>(item)) touched->setSelected(true);
  selectedUnit_ = item->getIndex();
  updateRightPanel();
}

void SocialFriendSeekUI::updateRightPanel() {
  engine::Node* costLine = m_pIntimacy ? m_pIntimacy->getParent() : nullptr;
  // The range check covers both the initial index of -1 and a category without units, where
  // selectedUnit_ is 0 but units_ is empty.
  const CFGUnitPack* pack =
      selectedUnit_ >= 0 && static_cast<size_t>(selectedUnit_) < units_.size()
          ? CFGUnitPack::getConfigByUnitType(units_[static_cast<size_t>(selectedUnit_)])
          : nullptr;
  // No target is chosen yet for a newly shown unit, so there is no cost to display.
  show(costLine, false);
  if (!pack) {
    show(m_pRequestBtn, false);
    show(m_listNullTip, false);
    return;
  }
  const std::vector<FriendTradeCellData> targets = targetsOf(*pack);
  // Must be cleared before fillSlot removes the old icons; otherwise the next touch would call
  // setSelected on an icon that is gone. Resetting targetId_ makes the player choose again for the
  // new unit.
  targetIcon_ = nullptr;
  targetId_ = 0;
  for (int slot = 1; slot <= kSlots; ++slot) {
    // Slots count from 1 and targets from 0. With one target, slot 1 gets targets[0] and slot 2
    // gets null, which hides it.
    fillSlot(slot, static_cast<size_t>(slot) <= targets.size() ? &targets[static_cast<size_t>(slot - 1)] : nullptr);
  }
  // A lone target is centred under the caption: a parent 400 wide puts it at x = 200. This has to
  // follow the loop, because fillSlot moves the slot back to its layout place, which also undoes
  // the centring when a later unit has two targets.
  if (targets.size() == 1 && m_targetItemNode1 && m_pTargetLab && m_pTargetLab->getParent()) {
    m_targetItemNode1->setPositionX(m_pTargetLab->getParent()->getContentSize().width / 2.0f);
  }
  show(m_pRequestBtn, !targets.empty());
  show(m_listNullTip, targets.empty());
}

void SocialFriendSeekUI::fillSlot(int slot, const FriendTradeCellData* target) {
  engine::Node* node = getTargetSlot(slot);
  const engine::Node* place = slot == 1 ? m_targetPosNode1 : m_targetPosNode2;
  if (!node) return;
  if (!target) {
    node->setVisible(false);
    return;
  }
  node->setVisible(true);
  if (place) node->setPosition(place->getPosition());
  if (engine::Node* holder = node->getChildByTag(kSlotIconTag)) {
    holder->removeAllChildren();
    if (CollectionViewCommonItem* icon = createItemByIdAndNum(target->itemId, false, target->count)) {
      const engine::Size size = holder->getContentSize();
      icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
      icon->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
      icon->setLayerTouchEnabled(true);
      icon->setZoomOnTouchDown(true);
      icon->setSwallowTouches(false);
      // Copied for the callback, since target points into a vector local to updateRightPanel that
      // no longer exists when the icon is touched.
      const int32_t itemId = target->itemId;
      icon->setCallback([this, icon, itemId](engine::Object*) { onTargetTouched(icon, itemId); });
      holder->addChild(icon);
    }
  }
  if (auto* name = dynamic_cast<engine::Label*>(node->getChildByTag(kSlotNameTag))) {
    name->setString(LanguageManager::instance(true)->getItemLanguageByItemType(target->itemId));
    style(name, 24, kWhite);
  }
  if (auto* held = dynamic_cast<engine::Label*>(node->getChildByTag(kSlotCountTag))) {
    // This is the number the player holds, whereas the count on the icon comes from the unit's
    // pack.
    held->setString(text("FriendWarehouse", {std::to_string(getItemNum(target->itemId))}));
    style(held, 24, kInfo);
  }
}

void SocialFriendSeekUI::onTargetTouched(CollectionViewCommonItem* icon, int32_t itemId) {
  SocialFriendTradeUI::showItemTip(icon, itemId);
  // The previous icon is deselected first, so touching the same icon twice leaves it selected.
  if (targetIcon_) targetIcon_->setSelected(false);
  targetIcon_ = icon;
  targetId_ = itemId;
  icon->setSelected(true);
  if (const std::optional<int32_t> cost = SocialFriendTradeUI::intimacyCostOf(itemId)) {
    SocialFriendTradeUI::showIntimacyCost(m_pIntimacy, *cost, friendIntimacy_);
  }
}

void SocialFriendSeekUI::onRequestBtnClick(engine::Object*, int) {
  // An id of 0 means that no target has been touched since the slots were last rebuilt.
  if (targetId_ <= 0) {
    friendlook::errorToast(text("FriendSeekSelectTip2"));
    return;
  }
  const std::optional<int32_t> cost = SocialFriendTradeUI::intimacyCostOf(targetId_);
  // Reaching the cost is enough: for a cost of 50, an intimacy of 49 is refused and 50 passes.
  if (cost && friendIntimacy_ < *cost) {
    friendlook::errorToast(text("FriendIntimacy2"));
    return;
  }
  reqSendFriendSeek(friendPlayerId_, targetId_);
}

void SocialFriendSeekUI::reqSendFriendSeek(const std::string& playerId, int32_t itemId) {
  // Kept apart from targetId_ so that the reply reports the item that was asked for, even if the
  // selection has changed in the meantime.
  requestedId_ = itemId;
  Model::RequestMsgServerWithCallBack(
      this, friendrequests::kAskForItem, friendrequests::oneItem(playerId, itemId),
      [this](const std::string& reply) {
        const std::optional<int32_t> operationId = friendreplies::readSentRequest(reply);
        // A reply without a "data" object ends here: no event is sent, no success message appears
        // and the dialog stays open.
        if (!operationId) return;
        SocialFriendUI::RefreshValues values{{"type", "3"},
                                             {"aid", std::to_string(*operationId)},
                                             {"iid", std::to_string(requestedId_)},
                                             {"num", "1"}};
        // Listeners receive a pointer to a local map that dies when this callback returns, so they
        // must copy what they want to keep.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(SocialFriendUI::kRefreshEvent,
                                                                                   &values);
        friendlook::normalToast(text("FriendSeekSendSuccessTip"));
        popSelfFromViewStack();
      },
      static_cast<Model::Sync>(Model::SYNC_COVER | Model::SYNC_COVER_SECOND));
}

engine::Node* SocialFriendSeekUILoader::createNode() const { return engine::createAutoreleased<SocialFriendSeekUI>(); }
