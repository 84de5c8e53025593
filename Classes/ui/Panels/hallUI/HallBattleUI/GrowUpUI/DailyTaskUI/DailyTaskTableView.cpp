/*
 * Keeps the sorted task list and feeds it to recycled rows by index. Each change of taskList_ is
 * followed by dataSort and then applyCount, so that order and row count agree with what the rows
 * read. A row's claim goes out through onCellClaim and comes back in onClaimReplied, which updates
 * the list locally instead of requesting it again.
 */
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/DailyTaskUI/DailyTaskTableView.h"

#include <string>
#include <utility>

#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/CFGDailyMission.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/DailyTaskUI/DailyTaskData.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowUpStyle.h"

DailyTaskTableView* DailyTaskTableView::create() { return engine::createAutoreleased<DailyTaskTableView>(); }

// The page sets the list up through initTableView.
bool DailyTaskTableView::init() { return true; }

void DailyTaskTableView::setData(const rapidjson::Value& tasks) { setTasks(dailytaskdata::readTasks(tasks)); }

void DailyTaskTableView::setTasks(std::vector<DailyTaskInfo> tasks) {
  taskList_ = std::move(tasks);
  dataSort(taskList_);
  applyCount();
}

void DailyTaskTableView::applyCount() {
  setNumOfCells(static_cast<unsigned int>(taskList_.size()));
  commitSettings();
}

bool DailyTaskTableView::haveAward() const {
  for (const DailyTaskInfo& task : taskList_) {
    if (task.state == 1) return true;
  }
  return false;
}

// One pass per group keeps the incoming order inside each: states 2, 0, 1, 0 become 1, 0, 0, 2.
// Any state other than 0 or 1 falls into the last group.
void DailyTaskTableView::dataSort(std::vector<DailyTaskInfo>& tasks) {
  std::vector<DailyTaskInfo> ordered;
  ordered.reserve(tasks.size());
  for (int group = 0; group < 3; ++group) {
    for (const DailyTaskInfo& task : tasks) {
      const int of = task.state == 1 ? 0 : task.state == 0 ? 1 : 2;
      if (of == group) ordered.push_back(task);
    }
  }
  tasks.swap(ordered);
}

void DailyTaskTableView::onCellClaim(DailyTaskTableViewCell* cell) {
  if (!cell) return;
  // The id is copied and captured instead of the cell, because the cell may show another task by
  // the time the reply arrives.
  const int16_t dailyId = cell->getTaskInfo().dailyId;
  // The page, not the row, is the target: rows are recycled cells that no
  // view stack withdraws, the page withdraws its requests when it goes. The
  // gate opens again at any end, so a refused claim can be pressed again.
  claimGate_.send(requestTarget_ ? requestTarget_ : this, kClaimRequest,
                  "{\"DailyId\":" + std::to_string(dailyId) + "}",
                  [this, dailyId](const std::string&) { onClaimReplied(dailyId); });
}

void DailyTaskTableView::onClaimReplied(int16_t dailyId) {
  const CFGDailyMission* row = CFGDailyMission::getConfig(dailyId);
  // Without a table row there are no awards to show, and the task keeps its state.
  if (!row) return;
  growupstyle::showAwards(growupstyle::text("dailyTaskAwardTitle"), row->getAwards());
  // Runs before the event, so a listener that asks haveAward or getTaskList sees the task already
  // claimed.
  onCellButtonTouch(row);
  // The cast only serves the event's non-const data pointer; the row belongs to the mission table
  // and listeners should treat it as read-only.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kAwardEvent,
                                                                             const_cast<CFGDailyMission*>(row));
}

void DailyTaskTableView::onCellButtonTouch(const CFGDailyMission* row) {
  if (!row) return;
  for (DailyTaskInfo& task : taskList_) {
    if (task.dailyId == row->missionId) task.state = 2;
  }
  dataSort(taskList_);
  applyCount();
}

// For an engine cell that has no content yet: the row content is added once under kRowTag, and
// later reuse goes through processTableCellExist, which only refills it. If creation fails,
// processTableCell_aux finds no child and leaves the cell empty.
void DailyTaskTableView::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  if (!cell) return;
  DailyTaskTableViewCell* content = DailyTaskTableViewCell::create(getDefaultCellSize());
  if (content) {
    content->setTag(kRowTag);
    content->setCellDelegat(this);
    cell->addChild(content);
  }
  processTableCell_aux(cell, index);
}

void DailyTaskTableView::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
}

void DailyTaskTableView::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  auto* content = cell ? dynamic_cast<DailyTaskTableViewCell*>(cell->getChildByTag(kRowTag)) : nullptr;
  if (!content || index < 0 || static_cast<size_t>(index) >= taskList_.size()) return;
  content->setCellData(taskList_[static_cast<size_t>(index)]);
}
