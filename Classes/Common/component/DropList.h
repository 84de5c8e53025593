#pragma once
// The table of a drop-down button's entries, shown in the drop-list tip: one
// row per entry in ascending id, a DropListOneCell (single choice) or a
// DropListMoreCell (multiple choice) under the cell's child tag 1000. A
// touched row tells the owning button, whose maps are the source of truth;
// the rows show the snapshot taken when the list opened.
#include <cstdint>
#include <map>
#include <string>

#include "Common/component/CommonTableView.h"

class DropListButton;

class DropList : public CommonTableView {
 public:
  static constexpr int kRowTag = 1000;

  // The snapshot handed to the tip when a button opens its list.
  struct DropListData {
    DropListButton* owner = nullptr;
    engine::Size size;
    std::string rowLayout;
    bool moreSelect = false;
    std::map<int32_t, std::string> entries;
    std::map<int32_t, bool> selection;
  };

  static DropList* create();

  // Not owned: the tip keeps the data for as long as the list shows.
  void setData(DropListData* data) { data_ = data; }
  DropListData* getData() const { return data_; }
  // The id of the row-th entry in ascending id; 0 without data or such a row.
  int32_t getItemIdByListId(ssize_t row) const;

  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);

 private:
  DropListData* data_ = nullptr;
};
