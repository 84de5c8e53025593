/*
 * Turns a unit type into rows of skins and keeps one of them marked. The selected flags in
 * entries_ decide, and the cells mirror them: a new or reused cell is filled from its row's entry,
 * while a change of selection also walks the cells already made. Fills and taps both end in
 * setSelectCellByIdx, so the callback has to be set before a fill for that fill to be reported.
 */
#include "ui/Panels/hallUI/HallSoldier/ModifiedSkinList.h"

#include <algorithm>

#include "engine/base/Integer.h"
#include "engine/widgets/TableViewCell.h"
#include "info/HaveSoldierInfo.h"

ModifiedSkinList* ModifiedSkinList::create() { return engine::createAutoreleased<ModifiedSkinList>(); }

void ModifiedSkinList::assignmentList(int unitType) {
  entries_.clear();
  entries_.push_back({0, unitType, false});
  const HaveSoldierInfo::HaveSoldierItem soldier = HaveSoldierInfo::instance(true)->getSoldierItem(unitType);
  for (const HaveSoldierInfo::ModifiedInfo& skin : soldier.modifications) entries_.push_back({skin.id, unitType, false});
  // A fill selects afresh: nothing of the previous fill stays marked.
  selectIndex_ = -1;
  setNumOfCells(static_cast<unsigned int>(entries_.size()));
  setSettingDirty(true);
  commitSettings();
  int index = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].skinId == soldier.valueUSK) {
      index = static_cast<int>(i);
      break;
    }
  }
  // With skins 0, 7 and 9 listed and 9 in use, index is 2; a skin in use that is not listed leaves
  // it at 0.
  setSelectCellByIdx(index);
  if (Qmx_TableView* table = getMainTableView()) table->moveToCell(index, false, false);
}

// An index outside the list changes and reports nothing.
void ModifiedSkinList::setSelectCellByIdx(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  if (selectIndex_ >= 0 && selectIndex_ < static_cast<int>(entries_.size())) {
    entries_[static_cast<size_t>(selectIndex_)].selected = false;
  }
  selectIndex_ = index;
  entries_[static_cast<size_t>(index)].selected = true;
  // Cells are matched by the row their table cell holds now, since a reused cell no longer stands
  // for the row it was made for.
  for (const engine::RefPtr<ModifiedSkinCell>& cell : cells_) {
    const auto* holder = dynamic_cast<const engine::TableViewCell*>(cell->getParent());
    cell->isSelectCell(holder && holder->getIdx() == selectIndex_);
  }
  if (callback_) callback_(engine::Integer::create(entries_[static_cast<size_t>(index)].skinId));
}

void ModifiedSkinList::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  ModifiedSkinCell* content = ModifiedSkinCell::showUI();
  if (!content) return;
  content->setTag(kCellTag);
  cell->addChild(content);
  cells_.emplace_back(content);
  processTableCell_aux(cell, index);
}

void ModifiedSkinList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
}

void ModifiedSkinList::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  auto* content = dynamic_cast<ModifiedSkinCell*>(cell->getChildByTag(kCellTag));
  if (!content || index < 0 || index >= static_cast<ssize_t>(entries_.size())) return;
  content->setCellData(entries_[static_cast<size_t>(index)]);
}

void ModifiedSkinList::processTableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
  if (!cell || !dynamic_cast<ModifiedSkinCell*>(cell->getChildByTag(kCellTag))) return;
  setSelectCellByIdx(static_cast<int>(cell->getIdx()));
}
