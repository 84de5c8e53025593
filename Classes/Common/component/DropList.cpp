/*
 * Fills a table with one row per entry of the data and passes touches on to the owning button. A
 * row index is turned into an entry id by its position in the ordered map. processTableCell makes
 * sure the cell holds the right kind of row and then fills it, while processTableCellExist only
 * fills it again.
 */
#include "Common/component/DropList.h"

#include <iterator>

#include "Common/UiSounds.h"
#include "Common/component/DropListButton.h"
#include "Common/component/DropListMoreCell.h"
#include "Common/component/DropListOneCell.h"
#include "engine/widgets/TableViewCell.h"

DropList* DropList::create() { return engine::createAutoreleased<DropList>(); }

int32_t DropList::getItemIdByListId(ssize_t row) const {
  if (!data_ || row < 0 || static_cast<size_t>(row) >= data_->entries.size()) return 0;
  // Walks the map from its start: with ids 3, 7 and 12, row 1 gives 7.
  return std::next(data_->entries.begin(), row)->first;
}

void DropList::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  engine::Node* row = cell->getChildByTag(kRowTag);
  const bool more = data_ && data_->moreSelect;
  // The cast of a null row is null too, so an empty cell and one holding the other kind of row
  // both count as not fitting.
  const bool fits = more ? dynamic_cast<DropListMoreCell*>(row) != nullptr : dynamic_cast<DropListOneCell*>(row) != nullptr;
  if (!fits && data_) {
    // The old row must go first, because the new one takes the same tag and lookups go by that
    // tag.
    if (row) cell->removeChild(row, true);
    engine::Node* made = nullptr;
    if (more) {
      made = DropListMoreCell::showUI(data_->rowLayout, getDefaultCellSize());
    } else {
      made = DropListOneCell::showUI(data_->rowLayout, getDefaultCellSize());
    }
    if (made) cell->addChild(made, 0, kRowTag);
  }
  processTableCell_aux(cell, index);
}

void DropList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) { processTableCell_aux(cell, index); }

void DropList::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  engine::Node* row = cell->getChildByTag(kRowTag);
  const int32_t id = getItemIdByListId(index);
  if (auto* one = dynamic_cast<DropListOneCell*>(row)) one->setData(data_, id);
  if (auto* more = dynamic_cast<DropListMoreCell*>(row)) more->setData(data_, id);
}

void DropList::processTableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
  UiSounds::current().playSystemSound("choice", 5);
  if (!data_) return;
  DropListButton* owner = data_->owner;
  engine::Node* row = cell->getChildByTag(kRowTag);
  if (auto* one = dynamic_cast<DropListOneCell*>(row)) {
    one->onClick();
    // The pick closes the tip: the panel goes at the end of the frame.
    if (owner) owner->select(one->getId(), true);
  } else if (auto* more = dynamic_cast<DropListMoreCell*>(row)) {
    // The row's answer decides the call: true means it is now chosen. Neither call closes the tip
    // in multiple choice, so further rows can be touched.
    const bool chosen = more->onClick();
    if (owner) {
      if (chosen) {
        owner->select(more->getId(), true);
      } else {
        owner->unselect(more->getId());
      }
    }
  }
}
