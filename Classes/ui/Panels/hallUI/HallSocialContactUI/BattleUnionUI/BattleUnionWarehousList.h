#pragma once
// A scrolling grid of item icons: every table cell is one row of a fixed
// number of icons, filled from (item, point value) pairs. A refill keeps the
// rows in view where they were. The mail reading window shows a mail's
// attachments with it as one horizontal row; the alliance screens show their
// warehouse with it.
#include <utility>
#include <vector>

#include "Common/component/CommonTableView.h"
#include "info/ItemData.h"

class BattleUnionWarehousList : public CommonTableView {
 public:
  // Tag of a row's icon holder in its table cell.
  static constexpr int kHolderTag = 99999;

  static BattleUnionWarehousList* create();
  bool init() override;

  void setColumns(int columns) { columns_ = columns > 0 ? columns : 1; }
  int getColumns() const { return columns_; }
  void setColumnsSpacing(float spacing) { columnSpacing_ = spacing; }
  // The size of one icon.
  void setCellSize(const engine::Size& size) { itemSize_ = size; }
  virtual bool getItemShowPoint() const { return itemShowPoint_; }
  virtual void setItemShowPoint(bool show) { itemShowPoint_ = show; }

  // Replaces the items and refills the table (rows: the items over the columns, rounded up).
  void setListData(std::vector<std::pair<ItemData, int>> items);
  const std::vector<std::pair<ItemData, int>>& getListData() const { return items_; }

  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);
  // A press released on a row: the icon under the finger opens its item tip,
  // with the item's point value when the grid shows points (else -1).
  void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell, engine::Touch* touch) override;

 private:
  std::vector<std::pair<ItemData, int>> items_;
  int columns_ = 3;
  float columnSpacing_ = 16.0f;
  engine::Size itemSize_{142.0f, 142.0f};
  bool itemShowPoint_ = false;
};
