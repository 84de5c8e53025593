#pragma once
// The alliance list of the join screen: one row per record of
// `BattleUnionJoinInfo`, read afresh at every step. The buttons of a row send
// the application ("1201") or the answer to an invitation ("1302" accept,
// "1303" refuse) to the message server; a touch elsewhere selects the row for
// the screen's preview. Joining, by an accepted invitation or an application
// granted at once, announces the new alliance id. A refill keeps the rows in
// view; the list's pending replies are dropped with it.
#include <functional>

#include "Common/component/CommonTableView.h"
#include "info/BattleUnionJoinInfo.h"

class BattleUnionJoinList : public CommonTableView {
 public:
  using CellTouchedCallBack = std::function<void(int index)>;
  static constexpr int kRowTag = 99999;
  static constexpr const char* kApplyRequest = "1201";
  static constexpr const char* kAcceptRequest = "1302";
  static constexpr const char* kRefuseRequest = "1303";

  // The selected row, one for every list; 0 at start and after `reset`.
  static int m_index;

  static BattleUnionJoinList* create();

  void setCellTouchedCallBack(CellTouchedCallBack callback) { touched_ = std::move(callback); }
  // First row selected, no records, the kept place dropped; hidden.
  void reset();
  // Refills the rows from `BattleUnionJoinInfo`, keeping the place from the second refill on.
  void assignmentList();

  void processTableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);

 private:
  void apply(const BattleUnionJoinInfo::BattleUnionJoinItem& record);
  void acceptInvitation(const BattleUnionJoinInfo::BattleUnionJoinItem& record);
  void refuseInvitation(const BattleUnionJoinInfo::BattleUnionJoinItem& record);

  CellTouchedCallBack touched_;
};
