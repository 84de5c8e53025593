/*
 * Keeps one selection mark per label and shows both through table rows that are filled by index.
 * The labels come first, because they size the marks; Refresh then hands the row count to the
 * table, which asks back for rows to make or refill. A touch is reported to the callback, then
 * changes the marks and redraws the rows concerned. The marks are the lasting state: a row that
 * scrolls back in is drawn from them, so a change made to a cell alone is lost.
 */
#include "Common/component/TableView_FilterList.h"

#include <algorithm>

#include "Common/LabelStyle.h"
#include "Common/component/FilterListCell.h"
#include "Common/component/Qmx_TableView.h"
#include "Common/component/TabTipStyles.h"
#include "engine/widgets/TableViewCell.h"

namespace {

engine::FontDefinition rowStyle(engine::Color3B fill) {
  return centredTipStyle(35, fill, engine::TextVAlignment::Bottom);
}

}  // namespace

TableView_FilterList::TableView_FilterList()
    : selStyle_(rowStyle(engine::Color3B{255, 255, 255})), unselStyle_(rowStyle(engine::Color3B{139, 147, 158})) {}

TableView_FilterList* TableView_FilterList::create() { return engine::createAutoreleased<TableView_FilterList>(); }

void TableView_FilterList::setCellLabels(const std::vector<std::string>& labels) {
  labels_ = labels;
  marks_.assign(labels_.size(), false);
}

// A count below 1 hides the list but leaves the table's cell count as it was, so going from 5 to 0
// and back to 5 without force commits nothing new. Pass force when the labels changed but their
// number did not.
void TableView_FilterList::Refresh(int count, bool force) {
  if (count < 1) {
    if (getMainTableView()) getMainTableView()->setTouchEnabled(false);
    setVisible(false);
    return;
  }
  setVisible(true);
  if (getMainTableView()) getMainTableView()->setTouchEnabled(true);
  if (!force && static_cast<unsigned int>(count) == getNumOfCells()) return;
  setNumOfCells(static_cast<unsigned int>(count));
  commitSettings();
}

void TableView_FilterList::fill(FilterListCell* cell, ssize_t index) {
  // The count given to Refresh is not checked against the labels, so a row past the last label is
  // left unfilled.
  if (index < 0 || static_cast<size_t>(index) >= labels_.size()) return;
  const size_t row = static_cast<size_t>(index);
  cell->updataCell(labels_[row]);
  cell->SetRadioShow(isMulyt_);
  // After the radio frame: in multiple choice a chosen row keeps its mark.
  cell->updataSelect(marks_[row], selStyle_, unselStyle_);
}

void TableView_FilterList::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  FilterListCell* row = FilterListCell::createCell(getDefaultCellSize());
  if (!row) return;
  row->setisMulyt(isMulyt_);
  row->setTag(kCellTag);
  cells_.push_back(row);
  cell->addChild(row);
  if (listScale_ > 0.0f) row->cutBGWidth(listScale_);
  fill(row, index);
}

void TableView_FilterList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  if (auto* row = dynamic_cast<FilterListCell*>(cell->getChildByTag(kCellTag))) fill(row, index);
}

FilterListCell* TableView_FilterList::visibleCell(int row) const {
  Qmx_TableView* table = getMainTableView();
  if (!table) return nullptr;
  engine::TableViewCell* cell = table->cellAtIndex(row);
  return cell ? dynamic_cast<FilterListCell*>(cell->getChildByTag(kCellTag)) : nullptr;
}

void TableView_FilterList::setOneSelectedData(int row, bool chosen) {
  if (row < 0 || static_cast<size_t>(row) >= marks_.size()) return;
  marks_[static_cast<size_t>(row)] = chosen;
  if (FilterListCell* cell = visibleCell(row)) cell->updataSelect(chosen, selStyle_, unselStyle_);
}

void TableView_FilterList::processTableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
  if (!event_) return;
  const int row = static_cast<int>(cell->getIdx());
  if (row < 0 || static_cast<size_t>(row) >= marks_.size()) return;
  // Called through a copy, so a callback that replaces event_ does not destroy the function while
  // it runs. The marks still hold the state from before the touch here.
  const std::function<void(int)> event = event_;
  event(row);
  if (!isMulyt_) {
    // Goes over the rows made so far, not just those on screen, because the previous choice may
    // have scrolled out of view.
    for (const engine::RefPtr<FilterListCell>& made : cells_) made->updataSelect(false, selStyle_, unselStyle_);
    std::fill(marks_.begin(), marks_.end(), false);
    setOneSelectedData(row, true);
    return;
  }
  if (row == 0) {
    const bool all = !marks_[0];
    for (size_t i = 0; i < marks_.size(); ++i) setOneSelectedData(static_cast<int>(i), all);
    return;
  }
  // With four rows and rows 1 and 2 marked, touching 3 reports 3, marks it, finds rows 1 to 3 all
  // set, marks row 0 and reports 0. Touching 2 next reports 2, clears rows 2 and 0, then reports
  // 3, the highest row still marked. With none left it reports 0.
  const bool chosen = !marks_[static_cast<size_t>(row)];
  setOneSelectedData(row, chosen);
  const bool every = std::all_of(marks_.begin() + 1, marks_.end(), [](bool mark) { return mark; });
  setOneSelectedData(0, every);
  if (every) event(0);
  if (!chosen) {
    int highest = 0;
    for (size_t i = marks_.size(); i-- > 1;) {
      if (marks_[i]) {
        highest = static_cast<int>(i);
        break;
      }
    }
    event(highest);
  }
}

std::vector<int> TableView_FilterList::getSelectedRadio() const {
  std::vector<int> rows;
  for (size_t i = 0; i < marks_.size(); ++i) {
    if (marks_[i]) rows.push_back(static_cast<int>(i));
  }
  return rows;
}

void TableView_FilterList::setSelectedRadio(const bool* marks) {
  // The array must hold at least one flag per label, since its length cannot be checked here. Null
  // leaves the selection unchanged.
  if (!marks) return;
  for (size_t i = 0; i < marks_.size(); ++i) {
    marks_[i] = marks[i];
    if (FilterListCell* cell = visibleCell(static_cast<int>(i))) {
      if (engine::Node* check = cell->getCheckMark()) check->setVisible(marks[i]);
    }
  }
}
