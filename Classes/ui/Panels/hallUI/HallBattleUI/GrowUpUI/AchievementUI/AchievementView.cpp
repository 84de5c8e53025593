/*
 * Builds the achievements page from its layout and keeps it in step with the server. Switching to
 * the tab requests the list; its reply fills entries_ and chestData_, which the table rows, the
 * chest panel and both claims then read. A claim's reply never edits a row itself: it shows the
 * rewards and requests the list again, so the rows change when the new list arrives. Claims of
 * rows and of the chest go through the same claimGate_.
 */
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/AchievementUI/AchievementView.h"

#include "Common/PopUpViewManager.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowUpStyle.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/HallGrowUpUI.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "foundation/LanguageManager.h"
#include "info/RedPointInfo.h"
#include "network/Model.h"

// Gives null when the layout yields no node or one of another type, so callers have to test the
// result.
AchievementView* AchievementView::createWithCCB(const engine::Size& size) {
  HallGrowUpUI::loadSheet();
  return dynamic_cast<AchievementView*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new AchievementViewLoader(), size));
}

bool AchievementView::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tableViewFrame", engine::Node, tableViewFrame_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_chestViewFrame", engine::Node, chestViewFrame_);
  return false;
}

void AchievementView::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (tableViewFrame_) {
    tableView_ = AchievementTableView::create(this, tableViewFrame_->getContentSize());
    if (tableView_) {
      tableView_->setBounceable(false);
      tableView_->setDirection(engine::ScrollView::Direction::Vertical);
      tableView_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
      tableView_->setDelegate(this);
      tableView_->setName("achievementTable");
      // entries_ is still empty here, so the table starts without rows and fills when the first
      // list reply arrives.
      tableView_->reloadData();
      tableViewFrame_->addChild(tableView_);
    }
  }
  if (chestViewFrame_) {
    chestUI_ = AchievementChestUI::createWithCCB(chestViewFrame_->getContentSize());
    if (chestUI_) {
      chestUI_->setDelegate(this);
      chestViewFrame_->addChild(chestUI_);
    }
  }
}

// Each switch to the tab asks the server again, so progress made elsewhere shows up without the
// page being rebuilt.
void AchievementView::onSwitchToMySelf(TabEvent*) { reloadAchievement(); }

void AchievementView::reloadAchievement() { requestAchievementData(); }

void AchievementView::requestAchievementData() {
  Model::RequestWithCallBack(
      this, kListRequest, "{}", [this](const std::string& reply) { onAchievementDataResponded(reply); },
      Model::SYNC_NONE);
}

void AchievementView::onAchievementDataResponded(const std::string& reply) {
  achievementdata::applyListReply(reply, entries_, chestData_);
  // Has to follow applyListReply, since it judges by the entries and chest just read. The red
  // point is only ever closed here; with something left to claim it stays as it is.
  if (!achievementdata::anythingToClaim(entries_, chestData_)) RedPointInfo::instance(true)->closeRedPoint(kRedPoint);
  // Rows are looked up in entries_ by index, so the table reloads as soon as the list has been
  // replaced.
  if (tableView_) tableView_->reloadData();
  if (chestUI_) chestUI_->setData(chestData_);
}

engine::Size AchievementView::tableCellSizeForIndex(engine::TableView* table, ssize_t) {
  return engine::Size(table ? table->getViewSize().width : 0.0f, kRowHeight);
}

engine::TableViewCell* AchievementView::tableCellAtIndex(engine::TableView* table, ssize_t index) {
  // A recycled cell still carries the row it showed before, and setData overwrites that. With
  // nothing to recycle, the cast gives null and a new cell is made at the row size.
  auto* cell = dynamic_cast<AchievementTableViewCell*>(table->dequeueCell());
  if (!cell) cell = AchievementTableViewCell::create(tableCellSizeForIndex(table, index));
  if (!cell) return nullptr;
  if (index >= 0 && static_cast<size_t>(index) < entries_.size()) cell->setData(entries_[static_cast<size_t>(index)]);
  cell->setDelegate(this);
  return cell;
}

ssize_t AchievementView::numberOfCellsInTableView(engine::TableView*) { return static_cast<ssize_t>(entries_.size()); }

void AchievementView::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
  if (cell) lastIndex_ = static_cast<int32_t>(cell->getIdx());
}

void AchievementView::achievementCellOnButton(AchievementTableViewCell* cell) {
  // Tested before anything else, so a claim in flight blocks the jump as well as a second claim.
  // It also keeps claimedAwards_ from being overwritten while its reply is still awaited.
  if (!cell || claimGate_.pending()) return;
  const ssize_t index = cell->getIdx();
  // The negative test comes first because a negative index cast to size_t would become a huge
  // number.
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return;
  lastIndex_ = static_cast<int32_t>(index);
  const AchievementTableViewCellData& entry = entries_[static_cast<size_t>(index)];
  if (!entry.claimable) {
    headToViewWithID(entry.jumpId);
    return;
  }
  // Copied rather than referenced: a list reply may replace entries_ before the claim is answered,
  // and the reward box must still show what was claimed.
  claimedAwards_ = entry.awards;
  // The gate opens again at any end of the claim: one the server refuses or
  // that times out never calls back, and the row can be pressed again.
  claimGate_.send(
      this, kClaimRequest, "{\"AC\":" + std::to_string(entry.achieveId) + "}",
      [this](const std::string& reply) { onReceiveAchievementRewardResponded(reply); }, nullptr,
      GameRequestGate::Server::Game, Model::SYNC_COVER_SECOND);
}

void AchievementView::headToViewWithID(int32_t jumpId) {
  PopUpViewManager::instance(true)->backToMainHallWithID(achievementdata::jumpRoute(jumpId), nullptr, 0, {});
}

// The reply's text is not read; the rewards come from the copy taken when the button was pressed.
void AchievementView::onReceiveAchievementRewardResponded(const std::string&) {
  showAwards(claimedAwards_);
  reloadAchievement();
}

// One button with two meanings: while the chest cannot be received it toggles the panel's reward
// detail, otherwise it opens the view where one of the chest's rewards is chosen.
void AchievementView::achievementChestUIOpen(AchievementChestUI* panel) {
  if (!chestData_.canReceive) {
    if (panel) panel->toggleRewardDetail();
    return;
  }
  AchievementChestReceiveView* view = AchievementChestReceiveView::createWithCCB();
  if (!view) return;
  view->setDelegate(this);
  view->setAwards(chestData_.awards);
  view->pushSelfToViewStack();
}

void AchievementView::receiveItemOnTouched(AchievementChestReceiveView* view, AchievementChestReceiveItem* item) {
  if (!view || !item) return;
  // Deselecting comes before selecting, so touching the item already chosen leaves it selected.
  // chosenReward_ is -1 before the first touch, and a null item is skipped.
  if (AchievementChestReceiveItem* previous = view->getItem(chosenReward_)) previous->setSelected(false);
  item->setSelected(true);
  chosenReward_ = item->getIndex();
}

void AchievementView::receive(AchievementChestReceiveView*, AchievementChestReceiveItem* item) {
  // Only the item that was touched last can be received. canReceive is tested again because a list
  // reply may have changed chestData_ while the view was open.
  if (!item || !chestData_.canReceive || item->getIndex() != chosenReward_) return;
  // The request counts rewards from 1 while chosenReward_ counts from 0: the first item, index 0,
  // sends "AID":1 and the third sends "AID":3.
  claimGate_.send(
      this, kChestRequest, "{\"AID\":" + std::to_string(chosenReward_ + 1) + "}",
      [this](const std::string& reply) { onReceiveChestRewardResponded(reply); }, nullptr,
      GameRequestGate::Server::Game, Model::SYNC_COVER_SECOND);
}

void AchievementView::onReceiveChestRewardResponded(const std::string&) {
  // The awards may have been replaced since the request. With index 2 and only two awards left no
  // box is shown, but the list is still requested.
  if (chosenReward_ >= 0 && static_cast<size_t>(chosenReward_) < chestData_.awards.size()) {
    showAwards({chestData_.awards[static_cast<size_t>(chosenReward_)]});
  }
  reloadAchievement();
}

void AchievementView::showAwards(const std::vector<CommonAwardInfo>& awards) {
  growupstyle::showAwards(growupstyle::text("Achievement_ReceiveButtonTitle"), awards);
}

engine::Node* AchievementViewLoader::createNode() const { return engine::createAutoreleased<AchievementView>(); }
