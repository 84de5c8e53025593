#pragma once
// The refit screen's horizontal strip of a unit's skins: the plain look
// (skin 0) first, then every skin the player's units list for the unit.
// Exactly one entry is selected; each selection, and each fill, is reported
// once to the owner with the skin id boxed as an `engine::Integer`. A fill
// selects the unit's skin in use (the plain look when it is not listed) and
// scrolls to it.
#include <functional>
#include <vector>

#include "Common/component/CommonTableView.h"
#include "engine/base/RefPtr.h"
#include "ui/Panels/hallUI/HallSoldier/ModifiedSkinCell.h"

class ModifiedSkinList : public CommonTableView {
 public:
  static constexpr int kCellTag = 99999;
  using Callback = std::function<void(engine::Object*)>;

  static ModifiedSkinList* create();

  void assignmentList(int unitType);
  void setSelectCellByIdx(int index);
  int getSelectIndex() const { return selectIndex_; }
  void setCallback(Callback callback) { callback_ = std::move(callback); }
  const std::vector<ModifiedSkinCell::ModifiedSkinCellInfo>& getEntries() const { return entries_; }

  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);
  void processTableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

 private:
  std::vector<ModifiedSkinCell::ModifiedSkinCellInfo> entries_;
  // The cells made so far; each lives as a child of its table cell.
  std::vector<engine::RefPtr<ModifiedSkinCell>> cells_;
  int selectIndex_ = -1;
  Callback callback_;
};
