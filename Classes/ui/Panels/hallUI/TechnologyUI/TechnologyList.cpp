/*
 * Shows the store's technology records as a scrolling column of `TechnologyCell` tiles and passes
 * the selected index on. `assignmentList` takes the row count from `TechnologyInfo`, and the table
 * then asks for cells, which receive just their row index. A tap and the window's own default
 * selection both go through `setDefaultSelect`.
 */
#include "ui/Panels/hallUI/TechnologyUI/TechnologyList.h"

#include "engine/base/Director.h"
#include "engine/base/Integer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/widgets/TableViewCell.h"
#include "info/TechnologyInfo.h"

TechnologyList* TechnologyList::create() { return engine::createAutoreleased<TechnologyList>(); }

void TechnologyList::assignmentList() {
  setNumOfCells(static_cast<unsigned int>(TechnologyInfo::instance(true)->getTechnologyList().size()));
  setSettingDirty(true);
  commitSettings();
}

// The event reaches the tiles first, so they have their new highlight before the window's callback
// redraws the details. An index without a row matches no tile, which clears the highlight.
void TechnologyList::setDefaultSelect(int index) {
  selectIndex_ = index;
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(TechnologyCell::kCellEvent,
                                                                            engine::Integer::create(index));
  if (callback_) callback_(engine::Integer::create(index));
}

void TechnologyList::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  TechnologyCell* content = TechnologyCell::showUI();
  if (!content) return;
  content->setTag(kCellTag);
  cell->addChild(content);
  cell->setContentSize(content->getContentSize());
  const engine::Size size = content->getContentSize();
  // The tile is placed by its centre: with the anchor at one half, half its size as position makes
  // it fill the cell exactly.
  content->setIgnoreAnchorPointForPosition(false);
  content->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  content->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
  cells_.emplace_back(content);
  processTableCell_aux(cell, index);
}

void TechnologyList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
}

void TechnologyList::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  if (auto* content = dynamic_cast<TechnologyCell*>(cell->getChildByTag(kCellTag))) {
    content->setCellData(static_cast<int>(index));
  }
}

void TechnologyList::processTableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
  // The tile is looked up by its tag, so a touch on a cell without one selects nothing.
  if (!cell || !dynamic_cast<TechnologyCell*>(cell->getChildByTag(kCellTag))) return;
  setDefaultSelect(static_cast<int>(cell->getIdx()));
}
