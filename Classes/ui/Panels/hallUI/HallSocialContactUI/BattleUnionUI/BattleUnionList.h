#pragma once
// The member list of the alliance main screen: every record of
// `BattleUnionInfo`, applications first. Accept and refuse on an application
// row answer it on the message server; a touch elsewhere on a row goes to the
// screen, which opens the quick menu. A recycled row showing the last record
// asks the screen for the next page. A refill keeps the rows in view.
#include <functional>

#include "Common/component/CommonTableView.h"

class BattleUnionList : public CommonTableView {
 public:
  using NextPageCallBack = std::function<void(int)>;
  using CellTouchedCallBack = std::function<void(engine::TableView*, engine::TableViewCell*)>;
  static constexpr int kRowTag = 99999;
  static constexpr const char* kAcceptRequest = "1203";
  static constexpr const char* kRefuseRequest = "1204";

  // The last touched member row, for its highlight; -1 after `reset`.
  static int m_index;

  static BattleUnionList* create();
  ~BattleUnionList() override;

  void setNextPageCallBack(NextPageCallBack callback) { nextPage_ = std::move(callback); }
  void setCellTouchedCallBack(CellTouchedCallBack callback) { touched_ = std::move(callback); }
  // Refills from `BattleUnionInfo`, keeping the place from the second refill on.
  void assignmentList();
  // No touched row, no records (page 1 of 20), the kept place dropped; hidden.
  void reset();

  void processTableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);

 private:
  void answerApplication(const char* func, int32_t applyId, const std::string& playerId, bool accepted);

  NextPageCallBack nextPage_;
  CellTouchedCallBack touched_;
};
