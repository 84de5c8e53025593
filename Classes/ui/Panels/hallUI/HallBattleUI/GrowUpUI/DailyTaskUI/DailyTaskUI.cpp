/*
 * Builds the daily-task page once its layout is loaded, fills it from the list reply and sends
 * chest claims. Activity points drive the drawing: a list reply sets activity_, a claimed task
 * adds to it, and both paths redraw the number, the bar, the glows and the markers. The chests
 * live in two vectors of the same order, chestAwards_ with the rewards and chestFlags_ with the
 * claimed state, both keyed by threshold. The page stays hidden until a list reply arrives.
 * Whether the red dot can close is checked after claims, on leaving the tab and on destruction.
 */
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/DailyTaskUI/DailyTaskUI.h"

#include <algorithm>
#include <string>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/HintView.h"
#include "Common/component/MessageTip.h"
#include "Common/component/UnitProgressBar.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/events/CustomEvent.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "foundation/CFGDailyMission.h"
#include "foundation/CFGPublic.h"
#include "info/RedPointInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/DailyTaskUI/DailyTaskData.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/DailyTaskUI/DailyTaskTableView.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowUpStyle.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/HallGrowUpUI.h"

using growupstyle::kWhite;


DailyTaskUI* DailyTaskUI::showUI(const engine::Size& size) {
  HallGrowUpUI::loadSheet();
  // The cast gives null when the loaded node is missing or of another type, so the caller has to
  // check the result.
  return dynamic_cast<DailyTaskUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new DailyTaskUILoader(), size));
}

DailyTaskUI::~DailyTaskUI() {
  // The window closes: nothing left here to claim closes the dot (the page's
  // children are still there while this runs).
  RedPointInfo* points = RedPointInfo::existingInstance();
  // Without a table the page was never fully built and the state of the tasks is unknown, so the
  // dot is left as it is.
  if (points && taskTable_ && !haveAward()) points->closeRedPoint(kRedPoint);
}

bool DailyTaskUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  // The strings must match the member names in the layout. They count from 1 while the arrays
  // count from 0, so "m_chestBtn1" fills chestButtons_[0].
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tableViewFrame", engine::Node, tableViewFrame_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressNode", engine::Node, progressNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_hintNode", engine::Node, hintNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_activityLabel", engine::Label, activityLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_activityText", engine::Label, activityText_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_activityProgress1", engine::Label, thresholdLabels_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_activityProgress2", engine::Label, thresholdLabels_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_activityProgress3", engine::Label, thresholdLabels_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_chestBtn1", ControlButtonBase, chestButtons_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_chestBtn2", ControlButtonBase, chestButtons_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_chestBtn3", ControlButtonBase, chestButtons_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_spriteChest1", engine::Sprite, chestSprites_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_spriteChest2", engine::Sprite, chestSprites_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_spriteChest3", engine::Sprite, chestSprites_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_movieSprite1", engine::Sprite, glows_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_movieSprite2", engine::Sprite, glows_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_movieSprite3", engine::Sprite, glows_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_point_1", engine::Sprite, markers_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_point_2", engine::Sprite, markers_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_point_3", engine::Sprite, markers_[2]);
  return false;
}

ControlButtonBase* DailyTaskUI::getChestButton(int index) const {
  // Null means an index out of range or a button that the layout did not bind.
  return index >= 0 && index < kChests ? chestButtons_[index] : nullptr;
}

// Creates the parts the layout does not hold. The order matters: maxActivity_ must be known before
// the bar is made and the chests are placed, and initAwardDate must fill chestAwards_ before
// initChestPosition reads it.
void DailyTaskUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (tableViewFrame_) {
    taskTable_ = DailyTaskTableView::create();
    if (taskTable_) {
      taskTable_->setName("dailyTaskTable");
      taskTable_->setRequestTarget(this);
      taskTable_->initTableView(tableViewFrame_->getContentSize(), engine::ScrollView::Direction::Vertical,
                                engine::TableView::VerticalFillOrder::TopDown, nullptr);
      taskTable_->setDefaultCellSize(engine::Size(tableViewFrame_->getContentSize().width, kRowHeight));
      taskTable_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
      taskTable_->setPosition(engine::Vec2(0.0f, 0.0f));
      tableViewFrame_->addChild(taskTable_);
    }
  }
  if (activityLabel_) activityLabel_->setString(growupstyle::text("dailyTaskUI_activityLabel"));
  growupstyle::style(activityLabel_, 30, kWhite, false);
  growupstyle::style(activityText_, 50, kWhite, true);
  for (engine::Label* label : thresholdLabels_) growupstyle::style(label, 26, kWhite, false);

  maxActivity_ = CFGDailyMission::totalActivity();
  const float barWidth = progressNode_ ? progressNode_->getContentSize().width : 0.0f;
  // A bar needs a maximum above 0; without tasks there is none.
  activityBar_ = UnitProgressBar::create(static_cast<float>(maxActivity_), static_cast<float>(activity_),
                                         UnitProgressBar::ProgressBarStyle_Activity, barWidth, nullptr);
  if (activityBar_ && progressNode_) {
    const engine::Size bar = activityBar_->getContentSize();
    // Adding half the width and height puts the lower left corner of a centre-anchored bar at (0,
    // 55) in the progress node.
    activityBar_->setPosition(engine::Vec2(bar.width / 2.0f, 55.0f + bar.height / 2.0f));
    progressNode_->addChild(activityBar_);
  }
  chestHint_ = HintView::create();
  if (chestHint_ && hintNode_) {
    chestHint_->setVisible(false);
    // The hint's height is fixed here, 40 points below the top of the first chest button: a button
    // at y 100 and 80 high gives 100 + 40 - 40 = 100. Its x is set at each tap, for the chest
    // tapped.
    const float y = chestButtons_[0] ? chestButtons_[0]->getPositionY() +
                                           chestButtons_[0]->getContentSize().height / 2.0f - 40.0f
                                     : 0.0f;
    chestHint_->setPositionY(y);
    hintNode_->addChild(chestHint_);
  }
  initAwardDate();
  for (int i = 0; i < kChests; ++i) {
    if (!chestButtons_[i]) continue;
    chestButtons_[i]->setTag(i);
    chestButtons_[i]->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { toTouchChestButton(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  initChestPosition();
  // The event carries the claimed task's config row as its user data, which refreshActivity reads.
  addCustomListener(DailyTaskTableView::kAwardEvent, [this](engine::CustomEvent* event) { refreshActivity(event); });
  setVisible(false);
}

// Rebuilds both chest vectors from the config, with every chest unclaimed. Without the config row
// both stay empty: no slot is shown and only the table can still report an award.
void DailyTaskUI::initAwardDate() {
  chestAwards_.clear();
  chestFlags_.clear();
  const CFGPublic* row = CFGPublic::getConfig(dailytaskdata::kChestRow);
  if (!row) return;
  chestAwards_ = dailytaskdata::readChests(row->value);
  for (const auto& chest : chestAwards_) chestFlags_.emplace_back(chest.first, false);
}

// Moves the button's parent node, not the button, so everything under that parent keeps its place
// relative to the chest. With two chests in the config the third slot is hidden and its label is
// left alone.
void DailyTaskUI::initChestPosition() {
  const float width = progressNode_ ? progressNode_->getContentSize().width : 0.0f;
  for (int k = 0; k < kChests; ++k) {
    engine::Node* slot = chestButtons_[k] ? chestButtons_[k]->getParent() : nullptr;
    const bool used = static_cast<size_t>(k) < chestAwards_.size();
    // Only three chests have a place; a slot without a chest is not shown.
    if (slot) slot->setVisible(used);
    if (!used) continue;
    const int32_t threshold = chestAwards_[static_cast<size_t>(k)].first;
    const float x = dailytaskdata::chestX(threshold, maxActivity_, width);
    if (slot) slot->setPositionX(x);
    if (thresholdLabels_[k]) thresholdLabels_[k]->setString(std::to_string(threshold));
  }
}

// Redraws what depends on activity_, so a caller has to change activity_ first.
void DailyTaskUI::updataActivity() {
  if (activityText_) activityText_->setString(std::to_string(activity_));
  if (activityBar_) activityBar_->updateCurValue(static_cast<float>(activity_));
  updateChestStatu();
}

// Draws each chest from its claimed flag and the activity. For the second chest (i = 1) the frame
// is "dailyTask_chest_2_0.png" when claimed and "dailyTask_chest_2_1.png" otherwise. A chest with
// threshold 60 counts as reached at exactly 60.
void DailyTaskUI::updateChestStatu() {
  for (size_t i = 0; i < chestFlags_.size() && i < static_cast<size_t>(kChests); ++i) {
    const int32_t threshold = chestFlags_[i].first;
    const bool claimed = chestFlags_[i].second;
    const bool reached = activity_ >= threshold;
    const int number = static_cast<int>(i) + 1;
    if (chestSprites_[i]) {
      chestSprites_[i]->setSpriteFrame("dailyTask_chest_" + std::to_string(number) + "_" + (claimed ? "0" : "1") +
                                       ".png");
    }
    if (engine::Sprite* glow = glows_[i]) {
      // This method runs again after each change of activity or claim. Without the stop, every run
      // would add another pair of endless actions to the same glow.
      glow->stopAllActions();
      if (claimed || !reached) {
        glow->setVisible(false);
      } else {
        glow->setVisible(true);
        // The pulse grows to 1.1 and shrinks to 0.95, half a second each way, while the turn below
        // runs beside it as a separate action.
        glow->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::ScaleTo::create(0.5f, 1.1f), engine::ScaleTo::create(0.5f, 0.95f)})));
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1f, 10.0f)));
      }
    }
    if (markers_[i]) {
      // The marker follows the activity alone, so claiming a chest does not darken it.
      markers_[i]->setSpriteFrame(reached ? "dailyTask_bar_point_light.png" : "dailyTask_bar_point_dark.png");
    }
  }
}

// A chest counts only when it is both reached and unclaimed. The table is asked last, and a
// missing table counts as having nothing to claim.
bool DailyTaskUI::haveAward() const {
  for (const auto& [threshold, claimed] : chestFlags_) {
    if (!claimed && activity_ >= threshold) return true;
  }
  return taskTable_ && taskTable_->haveAward();
}

// A threshold that belongs to no chest is reported as not claimed.
bool DailyTaskUI::chackAwardIsGet(int active) const {
  for (const auto& [threshold, claimed] : chestFlags_) {
    if (threshold == active) return claimed;
  }
  return false;
}

// Sets the flag only; the caller redraws with updateChestStatu. A threshold that no chest has
// changes nothing.
void DailyTaskUI::updateGetAwardFlag(int active) {
  for (auto& [threshold, claimed] : chestFlags_) {
    if (threshold == active) {
      claimed = true;
      return;
    }
  }
}

// Call this after the flags and the activity are updated, because haveAward reads both.
void DailyTaskUI::closeDotWhenNothingLeft() {
  if (!haveAward()) RedPointInfo::instance(true)->closeRedPoint(kRedPoint);
}

void DailyTaskUI::onSwitchToMySelf(TabEvent*) {
  Model::RequestWithCallBack(
      this, kListRequest, "", [this](const std::string& reply) { onListReplied(reply); }, Model::SYNC_NONE);
}

void DailyTaskUI::onSwitchToOthSelf(TabEvent*) { closeDotWhenNothingLeft(); }

void DailyTaskUI::onListReplied(const std::string& reply) {
  const dailytaskdata::ListReply list = dailytaskdata::readListReply(reply);
  // A reply without a task list keeps the rows already in the table, while the activity is
  // replaced in either case.
  if (list.hasTasks && taskTable_) taskTable_->setTasks(list.tasks);
  activity_ = list.activity;
  updataActivity();
  for (int32_t threshold : list.claimedChests) updateGetAwardFlag(threshold);
  // updataActivity has already drawn the chests, but before the claimed flags were applied.
  // Without this second pass a chest claimed earlier would still glow.
  updateChestStatu();
  setVisible(true);
}

// A tap has three outcomes: a locked chest shows the hint, a claimed one a tip, and a reached,
// unclaimed one sends the claim.
void DailyTaskUI::toTouchChestButton(engine::Object* sender, int) {
  int index = -1;
  for (int i = 0; i < kChests; ++i) {
    if (sender && sender == chestButtons_[i]) index = i;
  }
  if (index < 0 || static_cast<size_t>(index) >= chestAwards_.size()) return;
  const int32_t threshold = chestAwards_[static_cast<size_t>(index)].first;
  const std::vector<CommonAwardInfo>& rewards = chestAwards_[static_cast<size_t>(index)].second;
  if (activity_ < threshold) {
    if (rewards.empty() || !chestHint_) return;
    // A chest with a single reward yields a default entry for the second, so the text gets its
    // five arguments whatever the number of rewards.
    auto reward = [&rewards](size_t at) { return at < rewards.size() ? rewards[at] : CommonAwardInfo(); };
    const std::string text = growupstyle::text(
        "dailyTaskHint", {std::to_string(reward(0).id), std::to_string(reward(0).num), std::to_string(reward(1).id),
                          std::to_string(reward(1).num), "\n"});
    chestHint_->setHintText(text.c_str(), 0.0f);
    chestHint_->setVisible(true);
    engine::Node* slot = chestButtons_[index]->getParent();
    // The width is read after the text is set, since it can depend on it. Half of it is taken off
    // to centre the hint: a slot at x 300 and a hint 200 wide give x 200.
    chestHint_->setPositionX((slot ? slot->getPositionX() : 0.0f) - chestHint_->getContentSize().width / 2.0f);
    return;
  }
  if (chackAwardIsGet(threshold)) {
    MessageTip::addShowErrorTip(growupstyle::text("dailyTask_received").c_str(), 1, 2.0f);
    return;
  }
  // A tap during a pending claim is dropped. Otherwise it would overwrite claimingActive_, which
  // onChestReplied needs to know which chest the reply is for.
  if (chestGate_.pending()) return;
  claimingActive_ = static_cast<int16_t>(threshold);
  chestGate_.send(this, kChestRequest, "{\"Active\":" + std::to_string(threshold) + "}",
                  [this](const std::string& reply) { onChestReplied(reply); });
}

// The chest is found through claimingActive_, set when the claim was sent, and not through the
// reply. The flag is set before the redraw and the dot check, since both read it.
void DailyTaskUI::onChestReplied(const std::string& reply) {
  std::vector<CommonAwardInfo> rewards;
  if (dailytaskdata::readChestReply(reply, rewards)) {
    growupstyle::showAwards(growupstyle::text("dailyTaskAwardTitle"), rewards);
  }
  updateGetAwardFlag(claimingActive_);
  updateChestStatu();
  closeDotWhenNothingLeft();
}

// Adds the task's points locally, so the bar moves without a new list request; the next list reply
// replaces the sum. With activity 40 and a row worth 10, activity becomes 50 and an unclaimed
// chest at 50 starts to glow. Without a row only the dot is checked.
void DailyTaskUI::refreshActivity(engine::CustomEvent* event) {
  const auto* row = event ? static_cast<const CFGDailyMission*>(event->getUserData()) : nullptr;
  if (row) {
    activity_ += row->activityPoints();
    updataActivity();
  }
  closeDotWhenNothingLeft();
}

engine::Node* DailyTaskUILoader::createNode() const { return engine::createAutoreleased<DailyTaskUI>(); }
