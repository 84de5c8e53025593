/*
 * Fills the list with head cells and turns a touch into a selection and an event carrying the
 * head's id. New and reused cells both get their id from their index, and the finished list
 * touches its default cell through the same path as a player's touch.
 */
#include "ui/Panels/hallUI/CreateRole/RoleHeadTableView.h"

#include <string>

#include "Common/component/Qmx_TableView.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/widgets/TableViewCell.h"
#include "ui/Panels/hallUI/CreateRole/RoleHeadCell.h"

RoleHeadTableView* RoleHeadTableView::create() { return engine::createAutoreleased<RoleHeadTableView>(); }

void RoleHeadTableView::onFinishCommitSettings() {
  Qmx_TableView* table = getMainTableView();
  if (!table) return;
  // A default index without a cell gives null, which the handler ignores.
  processTableCellTouched(table, table->cellAtIndex(getDefaultIndex()));
}

void RoleHeadTableView::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  RoleHeadCell* head = RoleHeadCell::showUI();
  if (!head) return;
  head->setTag(kHeadCellTag);
  cell->addChild(head);
  processTableCell_aux(cell, index);
  // The reference keeps the head valid for later deselection, even if the table lets its cell go.
  headCells_.emplace_back(head);
}

void RoleHeadTableView::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
}

void RoleHeadTableView::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  if (index < 0 || index >= kHeadCount) return;
  if (auto* head = dynamic_cast<RoleHeadCell*>(cell->getChildByTag(kHeadCellTag))) {
    head->setHeadId(headIds_[static_cast<size_t>(index)]);
  }
}

void RoleHeadTableView::processTableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
  if (headCells_.empty() || !cell) return;
  auto* touched = dynamic_cast<RoleHeadCell*>(cell->getChildByTag(kHeadCellTag));
  if (!touched || !touched->getOpenFlag()) return;
  for (const engine::RefPtr<RoleHeadCell>& head : headCells_) {
    if (head.get() != touched) {
      head->setSelected(false);
      continue;
    }
    head->setSelected(true);
    const ssize_t index = cell->getIdx();
    if (index < 0 || index >= kHeadCount) continue;
    // Index 2 sends "3". The text lives only until the end of this block, so listeners must read
    // it during the dispatch.
    std::string id = std::to_string(headIds_[static_cast<size_t>(index)]);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kCellTouchEvent, id.data());
  }
}
