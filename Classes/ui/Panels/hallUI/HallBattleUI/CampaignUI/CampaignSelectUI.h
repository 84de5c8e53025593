#pragma once
// The stage selection list (view 77), a developer's screen built in code that
// nothing in the game opens: every stage of the stage table by id, and a tap
// on a row starts that stage's battle at once, locked or not.
#include <vector>

#include "Common/component/CommonTableView.h"
#include "Common/viewCorrelation/BaseView.h"

// The element type of the list: a stage id.
using _CampaignData = int;

class CampaignTable : public CommonTableView {
 public:
  static constexpr int kRowLabelTag = 100;

  static CampaignTable* create();
  void setData(const std::vector<_CampaignData>& stageIds) { stageIds_ = stageIds; }
  const std::vector<_CampaignData>& getData() const { return stageIds_; }
  // Sets the cell count and commits the settings at once.
  void assignmentList(int count);

  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);
  void processTableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

 private:
  std::vector<_CampaignData> stageIds_;
};

class CampaignSelectUI : public BaseView {
 public:
  static constexpr int kViewId = 77;

  // Makes the list and returns it unpushed.
  static CampaignSelectUI* showUI();
  bool init() override;
  void onBack(engine::Object* sender, int controlEvent);

  CampaignTable* getTable() const { return table_; }

 private:
  CampaignTable* table_ = nullptr;
};
