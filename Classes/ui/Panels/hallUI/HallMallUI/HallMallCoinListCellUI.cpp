/*
 * Splits a table row into three columns, each with an offer cell that is built on the first
 * setData and only refilled afterwards. Filling and tapping both look the offer up in RechargeInfo
 * by its index, so no offer pointer is kept between them. A touch is tested against the cells in
 * turn; the one hit gets the animation for the event, and a lift inside it also announces the
 * offer.
 */
#include "ui/Panels/hallUI/HallMallUI/HallMallCoinListCellUI.h"

#include "Common/PopUpViewManager.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/touch/Touch.h"
#include "foundation/NodeHelpers.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallDiamondCellUI.h"

HallMallCoinListCellUI* HallMallCoinListCellUI::showUI(const engine::Size& size) {
  return dynamic_cast<HallMallCoinListCellUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallMallCoinListCellUILoader(), size));
}

const RechargeInfo::RechargeItemInfo* HallMallCoinListCellUI::offerAt(int index, ItemType itemType,
                                                                      CoinType coinType) {
  // Checked before the narrowing below, where an index such as 40000 would no longer fit into 16
  // bits.
  if (index < 0 || index > INT16_MAX) return nullptr;
  RechargeInfo* offers = RechargeInfo::instance(true);
  const auto at = static_cast<int16_t>(index);
  if (itemType != ItemTypeCoin) return offers->getGoodsItemInfoByIndex(at);
  if (coinType == CoinTypeDiamond) return offers->getRechargeItemInfoByIndex(at);
  return offers->getGoldItemInfoByIndex(at);
}

// The cells' layouts are chosen here from the kind of the first fill; a later setData with another
// kind changes the offers but not the layouts.
void HallMallCoinListCellUI::build(ItemType itemType, CoinType coinType) {
  engine::Node* edgeNode = getChildByTag(kEdgeTag);
  edge_ = edgeNode ? edgeNode->getContentSize().width : 0.0f;
  // Two gaps lie between three columns: a row 960 wide with an edge of 30 gives (960 - 60) / 3 =
  // 300, with columns at 0, 330 and 660.
  const float width = (getContentSize().width - 2.0f * edge_) / 3.0f;
  for (int i = 0; i < 3; ++i) {
    engine::Node* column = getChildByTag(i + 1);
    if (!column) continue;
    column->setPositionX(static_cast<float>(i) * (width + edge_));
    const float height = column->getContentSize().height;
    HallMallDiamondCellUI* cell = HallMallDiamondCellUI::showUI(engine::Size(width, height), itemType, coinType);
    if (!cell) continue;
    cell->setIgnoreAnchorPointForPosition(false);
    // Centred so that the touch animations scale the cell around its middle; the position below
    // makes up for the moved anchor.
    cell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    cell->setPosition(engine::Vec2(cell->getContentSize().width * 0.5f, cell->getContentSize().height * 0.5f));
    column->addChild(cell);
    cells_[static_cast<size_t>(i)] = cell;
  }
  built_ = true;
}

void HallMallCoinListCellUI::setData(short row, ItemType itemType, CoinType coinType) {
  if (!built_) build(itemType, coinType);
  itemType_ = itemType;
  if (itemType == ItemTypeCoin) coinType_ = coinType;
  for (int i = 0; i < 3; ++i) {
    HallMallDiamondCellUI* cell = cells_[static_cast<size_t>(i)];
    // Row 2 holds offers 6, 7 and 8. If the list ends at 6, the other two lookups give null and
    // those cells hide themselves.
    const int index = 3 * row + i;
    if (cell) cell->setRechargeItemIData(offerAt(index, itemType_, coinType_), index);
  }
}

void HallMallCoinListCellUI::checkTouchInside(engine::Touch* touch, short row, int controlEvent) {
  if (!touch) return;
  int found = -1;
  for (int i = 0; i < 3 && found < 0; ++i) {
    HallMallDiamondCellUI* cell = cells_[static_cast<size_t>(i)];
    if (!cell) continue;
    const engine::Node* parent = cell->getParent();
    // The bounding box is in the parent's coordinates, so the touch has to be converted to the
    // same space.
    const engine::Vec2 point = parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    // A cell hidden for lack of an offer cannot be hit, so an empty slot announces nothing.
    if (cell->isVisible() && cell->getBoundingBox().containsPoint(point)) {
      found = i;
    } else {
      // Cells tested before the hit go back to normal size. When no cell is hit, this covers all
      // of them and the method ends below.
      cell->setScale(1.0f);
    }
  }
  if (found < 0) return;
  HallMallDiamondCellUI* cell = cells_[static_cast<size_t>(found)];
  switch (controlEvent) {
    case kTouchDown:
      // A press still animating is stopped first, so that two scale actions do not pull at the
      // same cell.
      cell->stopAllActions();
      cell->runAction(engine::ScaleTo::create(0.05f, 0.9f));
      break;
    case kTouchUpInside: {
      cell->stopAllActions();
      cell->runAction(
          engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.05f, 1.0f)}));
      // The offer is valid only during the dispatch: listeners keep its level, kind and id.
      const RechargeInfo::RechargeItemInfo* offer = offerAt(3 * row + found, itemType_, coinType_);
      // The event's user data is not const, hence the cast.
      engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
          kCellTouchEvent, const_cast<RechargeInfo::RechargeItemInfo*>(offer));
      break;
    }
    case kTouchCancel:
      // A scroll or a lift outside the row: back to rest, nothing announced,
      // so a scroll never starts a purchase.
      cell->stopAllActions();
      cell->setScale(1.0f);
      break;
    default:
      break;
  }
}

engine::Node* HallMallCoinListCellUILoader::createNode() const {
  return engine::createAutoreleased<HallMallCoinListCellUI>();
}
