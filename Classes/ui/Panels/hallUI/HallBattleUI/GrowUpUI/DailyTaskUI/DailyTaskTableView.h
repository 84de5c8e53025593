#pragma once
// The daily task list: the tasks of the "11001" reply in three groups
// (claimable, in progress, claimed; reply order within a group), one row
// each. The claim of a row ("11002" {"DailyId"}) is sent with the page as the
// request's target, so a reply after the window closed reaches nothing, and
// one claim is in flight at a time. Its reply shows the task's rewards,
// marks every task of that id claimed, orders the list again and announces
// "event_DailyTaskUI_award_receive" with the task's table row.
#include <vector>

#include <rapidjson/document.h>

#include "Common/component/CommonTableView.h"
#include "ui/Panels/hallUI/GameRequestGate.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/DailyTaskUI/DailyTaskTableViewCell.h"

class DailyTaskTableView : public CommonTableView, public DailyTaskTableViewDelegate {
 public:
  using DailyTaskInfo = DailyTaskTableViewCell::DailyTaskInfo;
  static constexpr const char* kClaimRequest = "11002";
  static constexpr const char* kAwardEvent = "event_DailyTaskUI_award_receive";
  // Tag of a row's content in its engine cell.
  static constexpr int kRowTag = 123456;

  static DailyTaskTableView* create();
  bool init() override;

  // The object the claim requests are sent for (the page); their replies are
  // withdrawn with it.
  void setRequestTarget(engine::Object* target) { requestTarget_ = target; }

  // Rebuilds the list from the reply's "L" and reloads it.
  void setData(const rapidjson::Value& tasks);
  void setTasks(std::vector<DailyTaskInfo> tasks);
  // A task can be claimed.
  bool haveAward() const;
  const std::vector<DailyTaskInfo>& getTaskList() const { return taskList_; }
  bool isClaimPending() const { return claimGate_.pending(); }

  // Claimable first, then in progress, then the rest; stable in each group.
  static void dataSort(std::vector<DailyTaskInfo>& tasks);

  void onCellButtonTouch(const CFGDailyMission* row) override;
  void onCellClaim(DailyTaskTableViewCell* cell) override;

  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);
  void processTableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}
  void onTableViewBeforeTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override {}

 private:
  void onClaimReplied(int16_t dailyId);
  void applyCount();

  std::vector<DailyTaskInfo> taskList_;
  engine::Object* requestTarget_ = nullptr;
  GameRequestGate claimGate_;
};
