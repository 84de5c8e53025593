#pragma once
// The battle history's rows: the records in the order the server sent them.
// A reused table cell showing the last record announces
// "event_battle_record_ui" {"type": "0", "time": its end time, "list": this
// list's id}, on which the history asks for the next page; its rows' detail
// buttons name the list too. A later page keeps the rows on screen where
// they were.
#include <cstdint>
#include <vector>

#include "Common/component/CommonTableView.h"
#include "engine/base/RefPtr.h"
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordCell.h"

class BattleRecordList : public CommonTableView {
 public:
  using Record = BattleRecordCell::BattleRecordCellInfo;
  static constexpr int kRowTag = 1;

  static BattleRecordList* create();

  void addCellDatas(const Record& record) { records_.push_back(record); }
  void removeAllDatas() { records_.clear(); }
  int getDataCount() const { return static_cast<int>(records_.size()); }
  const std::vector<Record>& getRecords() const { return records_; }
  // The id that its announcements carry, distinct for every list made.
  uint32_t getListId() const { return listId_; }
  // Shows `count` rows; a cursor of 0 is a first page (shown from the top),
  // any other keeps the place. Without records the list hides.
  void Refresh(int count, long long cursor);

  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);

 private:
  static uint32_t nextListId();

  const uint32_t listId_ = nextListId();
  std::vector<Record> records_;
  std::vector<engine::RefPtr<BattleRecordCell>> rows_;
};
