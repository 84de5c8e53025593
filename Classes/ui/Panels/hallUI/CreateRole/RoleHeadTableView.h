#pragma once
// The role creation screen's list of the four heads. A touched open head is
// selected, the others are not, and the screen hears the head's id through
// "event_update_createRoleUI_cell_touch" (its decimal text as payload). When
// the list has built its cells the head at the default index is touched, so
// head 1 is chosen as the screen opens.
#include <array>
#include <vector>

#include "Common/component/CommonTableView.h"
#include "engine/base/RefPtr.h"

class RoleHeadCell;

class RoleHeadTableView : public CommonTableView {
 public:
  static constexpr int kHeadCellTag = 123456;
  static constexpr const char* kCellTouchEvent = "event_update_createRoleUI_cell_touch";
  static constexpr int kHeadCount = 4;

  static RoleHeadTableView* create();

  void onFinishCommitSettings() override;
  void processTableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);
  virtual short getDefaultIndex() const { return defaultIndex_; }
  virtual void setDefaultIndex(short index) { defaultIndex_ = index; }

  const std::vector<engine::RefPtr<RoleHeadCell>>& getHeadCells() const { return headCells_; }

 private:
  std::array<short, kHeadCount> headIds_{{1, 2, 3, 4}};
  short defaultIndex_ = 0;
  // The head cells made so far, in the order they were made.
  std::vector<engine::RefPtr<RoleHeadCell>> headCells_;
};
