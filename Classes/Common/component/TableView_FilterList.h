#pragma once
// The list of a filter drop list: one FilterListCell per label with one
// selection mark per label. In single choice a touched row becomes the only
// chosen one; in multiple choice row 0 stands for all rows.
#include <functional>
#include <string>
#include <vector>

#include "Common/component/CommonTableView.h"
#include "Common/component/FilterListCell.h"
#include "engine/base/RefPtr.h"
#include "engine/label/FontDefinition.h"

class TableView_FilterList : public CommonTableView {
 public:
  static constexpr int kCellTag = 1;

  TableView_FilterList();
  static TableView_FilterList* create();

  // Replaces the labels; every mark starts cleared.
  void setCellLabels(const std::vector<std::string>& labels);
  void Refresh(int count, bool force);
  void setOneSelectedData(int row, bool chosen);
  void setEvent(std::function<void(int)> callback) { event_ = std::move(callback); }
  std::vector<int> getSelectedRadio() const;
  // One flag per label.
  void setSelectedRadio(const bool* marks);

  virtual bool getisMulyt() const { return isMulyt_; }
  virtual void setisMulyt(bool multiple) { isMulyt_ = multiple; }
  virtual float getListScale() const { return listScale_; }
  virtual void setListScale(float scale) { listScale_ = scale; }
  virtual engine::FontDefinition getDefaultSelFontDef() const { return selStyle_; }
  virtual void setDefaultSelFontDef(engine::FontDefinition style) { selStyle_ = std::move(style); }
  virtual engine::FontDefinition getDefaultUnSelFontDef() const { return unselStyle_; }
  virtual void setDefaultUnSelFontDef(engine::FontDefinition style) { unselStyle_ = std::move(style); }

  void processTableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;

  bool isChosen(int row) const { return row >= 0 && static_cast<size_t>(row) < marks_.size() && marks_[static_cast<size_t>(row)]; }

 private:
  void fill(FilterListCell* cell, ssize_t index);
  // The cell that shows `row`, when it is on screen.
  FilterListCell* visibleCell(int row) const;

  bool isMulyt_ = false;
  float listScale_ = 0.0f;
  engine::FontDefinition selStyle_;
  engine::FontDefinition unselStyle_;
  // The rows made so far (kept, so a row the table dropped is never reached freed).
  std::vector<engine::RefPtr<FilterListCell>> cells_;
  std::vector<std::string> labels_;
  std::vector<bool> marks_;
  std::function<void(int)> event_;
};
