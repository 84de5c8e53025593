#pragma once
// The list of an offer page: rows of three offers of one kind (real-money
// diamonds, gold, or shop items). A touch highlights the cell under it, a tap
// announces its offer once, and a cancelled touch (a scroll, a lift outside
// the row) only puts the cell back.
#include <string>
#include <vector>

#include "Common/component/CommonTableView.h"
#include "engine/base/RefPtr.h"
#include "foundation/ItemTypes.h"

namespace engine {
class Touch;
}  // namespace engine

class HallMallCoinList : public CommonTableView {
 public:
  static constexpr int kRowTag = 123456;

  static HallMallCoinList* create();
  ~HallMallCoinList() override;

  CoinType getCoinType() const { return coinType_; }
  void setCoinType(CoinType type) { coinType_ = type; }
  ItemType getItemType() const { return itemType_; }
  void setItemType(ItemType type) { itemType_ = type; }

  // One row per entry; the entries' texts are not read.
  void setData(const std::vector<std::vector<std::string>>& rows);

  void onTableViewBeforeTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
  void processTableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell, engine::Touch* touch) override;
  void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell, engine::Touch* touch) override;
  void processTableCell(engine::TableViewCell* cell, ssize_t row) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t row) override;
  void processTableCell_aux(engine::TableViewCell* cell, ssize_t row);

 private:
  CoinType coinType_ = CoinTypeDiamond;
  ItemType itemType_ = ItemTypeCoin;
  engine::RefPtr<engine::Touch> keptTouch_;
  bool tapDelivered_ = false;
};
