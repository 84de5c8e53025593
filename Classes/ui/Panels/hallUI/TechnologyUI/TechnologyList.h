#pragma once
// The technology window's vertical list: one cell per technology record, the
// selected index announced to the cells and handed to the window.
#include <functional>
#include <vector>

#include "Common/component/CommonTableView.h"
#include "engine/base/RefPtr.h"
#include "ui/Panels/hallUI/TechnologyUI/TechnologyCell.h"

class TechnologyList : public CommonTableView {
 public:
  static constexpr int kCellTag = 99999;
  using Callback = std::function<void(engine::Object*)>;

  static TechnologyList* create();

  void setCallback(Callback callback) { callback_ = std::move(callback); }
  void setDefaultSelect(int index);
  void assignmentList();
  int getSelectIndex() const { return selectIndex_; }

  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);
  void processTableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

 private:
  Callback callback_;
  int selectIndex_ = -1;
  std::vector<engine::RefPtr<TechnologyCell>> cells_;
};
