#pragma once
// One row of an offer list: three offer cells side by side. The offer of a
// cell is the one at 3 · row + column of the row's list; a touch on a cell
// scales it and a tap announces its offer ("event_update_HallMallUI_cell_touch",
// the offer as user data, valid only during the dispatch).
#include <array>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "foundation/ItemTypes.h"
#include "info/RechargeInfo.h"

namespace engine {
class Touch;
}  // namespace engine

class HallMallDiamondCellUI;

class HallMallCoinListCellUI : public BaseView {
 public:
  static constexpr const char* kClassName = "HallMallCoinListCellUI";
  static constexpr const char* kLayout = "ccbi/panel/HallMallUI/HallMallCoinListCellUI.ccbi";
  static constexpr const char* kCellTouchEvent = "event_update_HallMallUI_cell_touch";
  static constexpr int kEdgeTag = 1000;
  // Control events handed on by the list.
  static constexpr int kTouchDown = 1;
  static constexpr int kTouchUpInside = 32;
  static constexpr int kTouchCancel = 128;

  static HallMallCoinListCellUI* showUI(const engine::Size& size);
  // The offer at `index` of the list of that kind; null past its end.
  static const RechargeInfo::RechargeItemInfo* offerAt(int index, ItemType itemType, CoinType coinType);

  // Builds the row once, then fills its three cells.
  void setData(short row, ItemType itemType, CoinType coinType);
  void checkTouchInside(engine::Touch* touch, short row, int controlEvent);

  HallMallDiamondCellUI* getCell(int column) const { return cells_.at(static_cast<size_t>(column)); }

 private:
  void build(ItemType itemType, CoinType coinType);

  std::array<HallMallDiamondCellUI*, 3> cells_{};
  float edge_ = 0.0f;
  bool built_ = false;
  ItemType itemType_ = ItemTypeCoin;
  CoinType coinType_ = CoinTypeDiamond;
};

class HallMallCoinListCellUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
