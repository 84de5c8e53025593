#include "Common/component/TabViewList.h"

#include "Common/component/BaseButton.h"
#include "Common/component/TabView.h"
#include "engine/widgets/TableViewCell.h"

TabViewList* TabViewList::create() { return engine::createAutoreleased<TabViewList>(); }

void TabViewList::setData(TabViewListData data) {
  tabView_ = data.tabView;
  buttons_ = std::move(data.buttons);
  offset_ = data.offset;
}

void TabViewList::initTableView(const engine::Size& viewSize, engine::ScrollView::Direction direction,
                                engine::TableView::VerticalFillOrder fillOrder, engine::Node* node) {
  // The buttons leave the old cells before the old table goes.
  for (BaseButton* button : buttons_) {
    if (button->getParent()) button->removeFromParent();
  }
  removeAllChildren();
  CommonTableView::initTableView(viewSize, direction, fillOrder, node);
}

void TabViewList::processTableCell(engine::TableViewCell* cell, ssize_t index) { processTableCell_aux(cell, index); }

void TabViewList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
}

void TabViewList::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  if (dynamic_cast<BaseButton*>(cell->getChildByName(kButtonName))) cell->removeChildByName(kButtonName, true);
  if (index < 0 || static_cast<size_t>(index) >= buttons_.size()) return;
  BaseButton* button = buttons_[static_cast<size_t>(index)];
  if (button->getParent()) button->removeFromParent();
  button->setName(kButtonName);
  button->setPosition(offset_);
  cell->addChild(button);
}

void TabViewList::processTableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
  if (!tabView_) return;
  if (auto* button = dynamic_cast<BaseButton*>(cell->getChildByName(kButtonName))) {
    TabEventRefresh refresh("", nullptr);
    tabView_->selectTab(button->getTag(), &refresh, true);
  }
}
