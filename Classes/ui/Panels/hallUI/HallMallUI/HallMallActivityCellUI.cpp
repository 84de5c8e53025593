/*
 * Draws gift packs as pages of a paged table and runs the purchase of the pack on a page. The
 * table creates or reuses a page for each index and fills it from RechargeInfo; the page remembers
 * just the pack id and fetches the pack again for each touch. A purchase in currency goes from the
 * button through the buy box and the request gate to onPackBought, which changes the catalogue and
 * then sends the refresh event. The list also reports its current page to a delegate after
 * scrolling stops and after its settings are committed.
 */
#include "ui/Panels/hallUI/HallMallUI/HallMallActivityCellUI.h"

#include <string>
#include <utility>
#include <vector>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/Qmx_TableView.h"
#include "Common/component/TabTip.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"
#include "foundation/LayoutHelpers.h"
#include "foundation/NodeHelpers.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "recharge/RechargeManager.h"
#include "ui/Panels/hallUI/HallMallUI/HallCommonItemCell.h"
#include "ui/Panels/hallUI/HallMallUI/MallCommon.h"
#include "ui/Panels/hallUI/HallMallUI/MallReplies.h"

namespace {

const engine::Color3B kBlack{0, 0, 0};

using mall::errorToast;
std::string language(const char* key) { return mall::text(key); }

// Ids of 0 or less stand for no pack; setData stores 0 when it gets null, so later touches on that
// page end here.
const RechargeInfo::RechargeItemInfo* packOf(int32_t id) {
  return id > 0 ? RechargeInfo::instance(true)->getGiftPackageInfoByActivityId(id) : nullptr;
}

// The player's amount of a currency; another currency has none.
int64_t amountOf(int32_t currency) {
  const PlayerInfo* player = PlayerInfo::instance(true);
  switch (currency) {
    case CoinTypeDiamond:
      return player->getDiamond();
    case CoinTypeCrystal:
      return player->getCrystal();
    case CoinTypeGold:
      return player->getGold();
    // -1 is below any price of zero or more, so the balance test in toBuyActivityItem fails for a
    // currency not listed here.
    default:
      return -1;
  }
}

// Finds the page by the tag that processTableCell gave it. The result is null for a null cell or
// one without such a child, so callers must check it.
HallMallActivityCellUI* pageOf(engine::TableViewCell* cell) {
  return cell ? dynamic_cast<HallMallActivityCellUI*>(cell->getChildByTag(HallMallActivityList::kCellTag)) : nullptr;
}

}  // namespace

// --- The cell -----------------------------------------------------------------

HallMallActivityCellUI* HallMallActivityCellUI::showUI(const engine::Size& size) {
  return dynamic_cast<HallMallActivityCellUI*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new HallMallActivityCellUILoader(), size));
}

bool HallMallActivityCellUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                       engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_cellsNode", engine::Node, cellsNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_currencyTypeLogo", engine::Sprite, currencyTypeLogo_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_cellBtn", engine::ControlButton, cellBtn_);
  return false;
}

void HallMallActivityCellUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/hallMallUI.plist");
  if (cellsNode_) {
    for (int k = 0; k < kSlots; ++k) {
      // The layout tags the holders from 1, while slots_ counts from 0: the holder with tag 1
      // fills slots_[0]. A missing holder leaves a null slot, which setData skips.
      engine::Node* holder = cellsNode_->getChildByTag(k + 1);
      if (!holder) continue;
      HallCommonItemCell* slot = HallCommonItemCell::showUI(holder->getContentSize());
      if (!slot) continue;
      holder->addChild(slot);
      slots_[static_cast<size_t>(k)] = slot;
    }
  }
  // The price label is made in code and put under the icon's parent, so that the two can be laid
  // out as one row. Without the icon there is no label, which is why setData checks priceLabel_
  // before using it.
  if (currencyTypeLogo_ && currencyTypeLogo_->getParent()) {
    priceLabel_ = engine::Label::create();
    priceLabel_->setName("m_priceLabel");
    priceLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    priceLabel_->setScale(1.1f);
    priceLabel_->setPositionY(currencyTypeLogo_->getPositionY() - 1.0f);
    engine::FontDefinition style = createStrokeByArgs(30, {255, 255, 255}, false, kBlack, false);
    setLabelStyle(priceLabel_, style, false, kBlack, 1);
    currencyTypeLogo_->getParent()->addChild(priceLabel_);
    gComponentHorizontalLayout(currencyTypeLogo_->getParent(), 5.0f, currencyTypeLogo_, priceLabel_, nullptr);
  }
  if (cellBtn_) {
    if (engine::Label* title = cellBtn_->getTitleLabel()) {
      engine::FontDefinition style = createStrokeByArgs(35, {255, 255, 255}, false, kBlack, true);
      setLabelStyle(title, style, true, kBlack, 1);
    }
    cellBtn_->setTitleForState(language("common_buyBtn"), engine::Control::kStateNormal);
    cellBtn_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { toTouchCell(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
}

void HallMallActivityCellUI::setData(const RechargeInfo::RechargeItemInfo* pack) {
  if (!pack) {
    packId_ = 0;
    return;
  }
  packId_ = pack->level;
  timeLeft_ = pack->timeLeft;
  // All holders are hidden first because the table reuses pages: a page that showed three items
  // and now gets a pack with one must not keep the other two visible.
  for (HallCommonItemCell* slot : slots_) {
    if (slot && slot->getParent()) slot->getParent()->setVisible(false);
  }
  std::vector<engine::Node*> shown;
  // Stops at the shorter of the two: a pack with five attachments shows its first three here, and
  // one with two leaves the third holder hidden.
  for (size_t k = 0; k < slots_.size() && k < pack->attachments.size(); ++k) {
    HallCommonItemCell* slot = slots_[k];
    if (!slot || !slot->getParent()) continue;
    const RechargeInfo::AttachmentsItemInfo& item = pack->attachments[k];
    slot->getParent()->setVisible(true);
    slot->setData(static_cast<ItemType>(item.type), item.id, item.count);
    shown.push_back(slot->getParent());
  }
  if (priceLabel_) priceLabel_->setString(std::to_string(mall::wholePrice(pack->price)));
  if (currencyTypeLogo_) {
    // A payKind other than 0 is a coin type and picks that currency's icon; 0 marks a pack paid
    // with real money, which has a fixed picture. The row is laid out again because the price text
    // has a new width.
    if (pack->payKind != 0) {
      const ItemInfo coin = getItemInfoByType(ItemTypeCoin, pack->payKind, true, false);
      currencyTypeLogo_->setSpriteFrame(coin.icon);
      if (priceLabel_) {
        gComponentHorizontalLayout(currencyTypeLogo_->getParent(), 0.0f, currencyTypeLogo_, priceLabel_, nullptr);
      }
    } else {
      addLanguageImage();
      currencyTypeLogo_->setSpriteFrame("hallMallUI/currencyTypeLogo.png");
    }
  }
  // Only the visible holders are passed in, so the hidden ones take no part in the row.
  if (cellsNode_) gComponentHorizontalLayoutByVector(cellsNode_, 0.0f, shown);
  // State 1 is the one in which a currency pack can be bought; any other state greys the whole
  // page.
  setNodeSpriteGray(this, pack->state != 1);
}

void HallMallActivityCellUI::checkTouchInside(engine::Touch* touch) {
  if (!touch || !cellsNode_) return;
  // The holders are children of cellsNode_, so their bounding boxes are in its coordinates and the
  // touch has to be converted to them first.
  const engine::Vec2 point = cellsNode_->convertToNodeSpace(touch->getLocation());
  for (int k = 0; k < kSlots; ++k) {
    engine::Node* holder = cellsNode_->getChildByTag(k + 1);
    if (!holder || !holder->isVisible() || !holder->getBoundingBox().containsPoint(point)) continue;
    const RechargeInfo::RechargeItemInfo* pack = packOf(packId_);
    // The pack is fetched anew and may differ from what was drawn, so the slot index is checked
    // against its present attachments.
    if (!pack || static_cast<size_t>(k) >= pack->attachments.size()) return;
    const RechargeInfo::AttachmentsItemInfo& item = pack->attachments[static_cast<size_t>(k)];
    TabTip::TipInfo tip;
    tip.target = holder;
    tip.type = TabTip::TipType_Item;
    tip.data = new TabTip::ItemRecord{static_cast<ItemType>(item.type), item.id, -1};
    tip.swallow = false;
    TabTip::showUI(tip);
    return;
  }
}

void HallMallActivityCellUI::toTouchCell(engine::Object*, int) {
  const RechargeInfo::RechargeItemInfo* pack = packOf(packId_);
  if (!pack) return;
  if (pack->payKind == 0) {
    // The main server decides on the order, whatever the pack's state.
    RechargeManager::instance(true)->requestOrderNum(*pack);
    return;
  }
  // This check and the state check apply to currency packs alone, since real-money packs have
  // already left above.
  if (buyGate_.pending()) return;
  if (pack->state != 1) {
    errorToast(language("HallMallUI_isbought"));
    return;
  }
  std::vector<_MsgAward> items;
  // The box lists every attachment of the pack, including those beyond the three slots of the
  // page.
  for (const RechargeInfo::AttachmentsItemInfo& item : pack->attachments) items.push_back({item.type, item.id, item.count});
  mall::showBuyBox(std::move(items), pack->payKind, pack->price, "", [this]() { toBuyActivityItem(); });
}

// Runs when the buy box is confirmed. The catalogue and the balance can change while the box is
// open, so the pack, its state and the amount are all checked here again. An already bought pack
// is reported before a lack of currency.
void HallMallActivityCellUI::toBuyActivityItem() {
  const RechargeInfo::RechargeItemInfo* pack = packOf(packId_);
  if (!pack) return;
  // Compares with the same whole price that the page shows: with a price of 60, a balance of 60 is
  // enough and 59 is not.
  const bool enough = amountOf(pack->payKind) >= static_cast<int64_t>(mall::wholePrice(pack->price));
  if (pack->state != 1) {
    errorToast(language("HallMallUI_isbought"));
    return;
  }
  if (!enough) {
    errorToast(LanguageManager::instance(true)->getLanguage(
        "coinInsufficient",
        LanguageManager::instance(true)->getCoinLanguageByCoinType(static_cast<CoinType>(pack->payKind))));
    return;
  }
  // The id is copied because the table can refill this page with another pack before the answer
  // arrives, which would change packId_.
  const int32_t id = packId_;
  buyGate_.send(this, kBuyPackRequest, mallreplies::intBody("AId", id),
                [this, id](const std::string&) { onPackBought(id); });
}

void HallMallActivityCellUI::onPackBought(int32_t packId) {
  mall::purchaseSucceeded();
  RechargeInfo* offers = RechargeInfo::instance(true);
  if (RechargeInfo::RechargeItemInfo* pack = offers->findGiftPackageByActivityId(packId)) {
    // The last remaining pack is kept and marked with state 2, so the list still has one page, now
    // greyed. With two or more, the bought pack is removed: three become two.
    if (mall::giftPackCount() < 2) {
      pack->state = 2;
    } else {
      offers->removeGiftPackageInfoByInfo(pack);
    }
  }
  // Sent after the catalogue has changed, because the listening panel counts the packs again when
  // it hears this event.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(RechargeManager::kMallRefreshEvent,
                                                                             nullptr);
}

engine::Node* HallMallActivityCellUILoader::createNode() const {
  return engine::createAutoreleased<HallMallActivityCellUI>();
}

// --- The list -----------------------------------------------------------------

HallMallActivityList* HallMallActivityList::create() { return engine::createAutoreleased<HallMallActivityList>(); }

HallMallActivityList::~HallMallActivityList() = default;

int HallMallActivityList::currentPage() const {
  return getMainTableView() ? getMainTableView()->getCurrentPage() : 0;
}

void HallMallActivityList::reportPage() {
  if (delegate_) delegate_->onLoadDataFinish(currentPage());
}

void HallMallActivityList::onTableViewBeforeTouchEnded(engine::Touch* touch, engine::TouchEvent* event) {
  // processTableCellTouched is not given the touch, so it is kept here for finding the slot under
  // the finger. It is stored before the base class handles the event, and the RefPtr keeps it
  // alive until the next touch replaces it.
  keptTouch_ = touch;
  CommonTableView::onTableViewBeforeTouchEnded(touch, event);
}

void HallMallActivityList::onTableViewStopped(engine::ScrollView* view) {
  CommonTableView::onTableViewStopped(view);
  reportPage();
}

// A commit can change which pack is on the current page without any scrolling, so the delegate is
// told here as well.
void HallMallActivityList::onFinishCommitSettings() { reportPage(); }

void HallMallActivityList::processTableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
  if (HallMallActivityCellUI* page = pageOf(cell)) page->checkTouchInside(keptTouch_.get());
}

// For a new table cell: the page is created and tagged before the shared fill step, which finds it
// by that tag. A reused cell already has its page and goes straight to the fill.
void HallMallActivityList::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  HallMallActivityCellUI* page = HallMallActivityCellUI::showUI(getDefaultCellSize());
  if (!page) return;
  page->setTag(kCellTag);
  cell->addChild(page);
  processTableCell_aux(cell, index);
}

void HallMallActivityList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
}

void HallMallActivityList::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  if (HallMallActivityCellUI* page = pageOf(cell)) {
    // If the catalogue has no pack at this index, setData receives null and the page's buttons and
    // tips stop reacting.
    page->setData(RechargeInfo::instance(true)->getGiftPackageInfoByIndex(static_cast<int16_t>(index)));
  }
}
