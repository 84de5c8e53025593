/*
 * Shows items as rows of icons in a table, one cell to a row, and opens an item tip for the icon
 * under a released touch. setListData turns the item count into a row count and refills the table,
 * which then asks for its cells. A new cell gets a holder with its icons and a reused cell keeps
 * them, and both are filled by the same routine. An icon's place among the holder's children ties
 * it to its item, so filling and touch handling must count children alike. Columns, spacing and
 * icon size must be set before the data.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionWarehousList.h"

#include <utility>

#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/TabTip.h"
#include "engine/touch/Touch.h"
#include "engine/widgets/TableViewCell.h"

BattleUnionWarehousList* BattleUnionWarehousList::create() {
  return engine::createAutoreleased<BattleUnionWarehousList>();
}

// The caller sets the grid up through initTableView.
bool BattleUnionWarehousList::init() { return true; }

void BattleUnionWarehousList::setListData(std::vector<std::pair<ItemData, int>> items) {
  items_ = std::move(items);
  const size_t columns = static_cast<size_t>(columns_);
  // Seven items in 3 columns give 2 full rows and 1 more for the rest; six give 2, and an empty
  // list gives 0. The division is sound because setColumns raises anything below 1 to 1.
  const size_t rows = items_.size() / columns + (items_.size() % columns != 0 ? 1 : 0);
  refillKeepingOffset(static_cast<unsigned int>(rows));
}

void BattleUnionWarehousList::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  if (!cell) return;
  engine::Node* holder = engine::Node::create();
  if (!holder) return;
  // The gaps lie between icons, one fewer than the columns: 3 columns with a spacing of 16 give
  // 32, so icons 142 wide make a holder of 458. The last icon's centre is then 2 * 158 + 71 = 387
  // and its right edge 458.
  const float spacing = static_cast<float>(static_cast<int>(static_cast<float>(columns_) * columnSpacing_ -
                                                            columnSpacing_));
  holder->setContentSize(
      engine::Size(spacing + static_cast<float>(columns_) * itemSize_.width, itemSize_.height));
  holder->setPositionY(static_cast<float>(static_cast<int>(getDefaultCellSize().height - itemSize_.height)));
  holder->setTag(kHolderTag);
  const float step = static_cast<float>(static_cast<int>(itemSize_.width + columnSpacing_));
  for (int column = 0; column < columns_; ++column) {
    CollectionViewCommonItem* icon = CollectionViewCommonItem::createWithCCB(itemSize_, ItemStyle_NoNameBigCount);
    if (!icon) continue;
    icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    icon->setPosition(engine::Vec2(static_cast<float>(column) * step + itemSize_.width / 2.0f,
                                   itemSize_.height / 2.0f));
    holder->addChild(icon);
  }
  // The holder must be in the cell before the fill, which finds it there by its tag.
  cell->addChild(holder);
  processTableCell_aux(cell, index);
}

void BattleUnionWarehousList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
}

void BattleUnionWarehousList::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  engine::Node* holder = cell ? cell->getChildByTag(kHolderTag) : nullptr;
  if (!holder) return;
  size_t i = 0;
  for (engine::Node* child : holder->getChildren()) {
    auto* icon = dynamic_cast<CollectionViewCommonItem*>(child);
    if (!icon) {
      // A child that is no icon still takes a position, so the icons after it keep their items.
      ++i;
      continue;
    }
    icon->setLayerTouchEnabled(false);
    const ssize_t item = static_cast<ssize_t>(i) + index * columns_;
    // With 7 items in 3 columns, row 2 covers items 6 to 8: the first icon shows item 6 and the
    // other two are hidden. They are hidden and not removed because a reused cell may need them
    // for a full row.
    if (item >= 0 && static_cast<size_t>(item) < items_.size()) {
      icon->setItemData(items_[static_cast<size_t>(item)].first);
      icon->setVisible(true);
    } else {
      icon->setVisible(false);
    }
    ++i;
  }
}

void BattleUnionWarehousList::tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell,
                                                   engine::Touch* touch) {
  // A press that became a drag touched no icon.
  if (cell == nullptr || touch == nullptr || (table != nullptr && table->isTouchMoved())) return;
  engine::Node* holder = cell->getChildByTag(kHolderTag);
  if (holder == nullptr) return;
  const int64_t first = static_cast<int64_t>(cell->getIdx()) * columns_;
  int64_t column = 0;
  for (engine::Node* child : holder->getChildren()) {
    auto* icon = dynamic_cast<CollectionViewCommonItem*>(child);
    const int64_t index = first + column++;
    // The range check also passes over the hidden icons of a part-filled last row, so a press on
    // an empty place opens no tip.
    if (icon == nullptr || index < 0 || index >= static_cast<int64_t>(items_.size())) continue;
    // Bounding boxes are in the holder's coordinates, so the touch is converted to them first.
    const engine::Vec2 at = holder->convertToNodeSpace(touch->getLocation());
    if (!icon->getBoundingBox().containsPoint(at)) continue;
    const std::pair<ItemData, int>& item = items_[static_cast<size_t>(index)];
    TabTip::TipInfo tip;
    tip.target = icon;
    tip.type = TabTip::TipType_Item;
    tip.data = new TabTip::ItemRecord{item.first.kind, item.first.id, itemShowPoint_ ? item.second : -1};
    tip.swallow = false;
    TabTip::showUI(tip);
    return;
  }
}
