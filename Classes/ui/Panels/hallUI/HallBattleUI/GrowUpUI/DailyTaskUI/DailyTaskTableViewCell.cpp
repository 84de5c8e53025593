/*
 * Draws one daily task and reacts to its single button. setCellData combines the task from the
 * reply with its CFGDailyMission row, which supplies the target, route and awards, and sets
 * everything that depends on the state, since a reused row still shows its previous task. The
 * button has one handler for all states; headTo decides at the press from the stored task whether
 * to jump or to pass the claim to the delegate.
 */
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/DailyTaskUI/DailyTaskTableViewCell.h"

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/CurrencyLabel.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/CFGDailyMission.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowUpStyle.h"

using growupstyle::kWhite;

DailyTaskTableViewCell* DailyTaskTableViewCell::create(const engine::Size& size) {
  return dynamic_cast<DailyTaskTableViewCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new DailyTaskTableViewCellLoader(), size));
}

bool DailyTaskTableViewCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                       engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_normalSprite", engine::Sprite, normalSprite_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_highlightedSprite", engine::Sprite, highlightedSprite_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_targetLabel", engine::Label, targetLabel_);
  // The array order matters: setCellData fills these labels by position and not by kind of award,
  // so the first award goes to the label bound here whatever its type.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_coinAward", CurrencyLabel, rewards_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_activityAward", CurrencyLabel, rewards_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_expAward", CurrencyLabel, rewards_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_completeMark", engine::Node, completeMark_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_completeLabel", engine::Label, completeLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_unCompleteNode", engine::Node, unCompleteNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressLabel", engine::Label, progressLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headToButton", ControlButtonBase, headToButton_);
  return false;
}

void DailyTaskTableViewCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  growupstyle::styleButtonTitle(headToButton_, 35);
  growupstyle::style(progressLabel_, 26, kWhite, false);
  growupstyle::style(targetLabel_, 30, kWhite, true);
  growupstyle::style(completeLabel_, 34, kWhite, true);
  if (completeLabel_) completeLabel_->setString(growupstyle::text("common_receivedBtnLabel"));
  // Registered once per loaded row. Later calls of setCellData change only the title, the
  // background and the visibility of the button.
  if (headToButton_) {
    headToButton_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { headTo(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
}

CurrencyLabel* DailyTaskTableViewCell::getRewardLabel(int index) const {
  return index >= 0 && index < kRewardLabels ? rewards_[index] : nullptr;
}

void DailyTaskTableViewCell::setCellData(DailyTaskInfo& info) {
  taskInfo_ = info;
  const CFGDailyMission* row = CFGDailyMission::getConfig(taskInfo_.dailyId);
  // A task without a table row is still drawn, with a target of 0: a count of 3 is passed to the
  // progress text as 3 and 0.
  const int target = row ? row->targetCount : 0;
  if (progressLabel_) {
    progressLabel_->setString(growupstyle::text(
        "dailyTask_progress_label", {std::to_string(taskInfo_.currentCount), std::to_string(target)}));
  }
  if (targetLabel_) {
    // The text key is built from the id, so task 7 uses "dailyTaskDescription_7"; a new task needs
    // a text under its own key.
    targetLabel_->setString(
        growupstyle::text("dailyTaskDescription_" + std::to_string(taskInfo_.dailyId), {std::to_string(target)}));
  }
  // The sheet goes into the frame cache before the switch below sets button backgrounds by frame
  // name.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  // A task without a row has no route: in progress it shows the mark.
  const bool hasRoute = row && !row->jumpPath.empty();
  // Tolerates null, as a node the layout did not supply stays a null member.
  auto show = [](engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
  };
  // Each case sets the same five nodes, because a recycled row keeps whatever the previous task
  // left visible. A new case has to set all five as well.
  switch (taskInfo_.state) {
    case 0:
      show(headToButton_, hasRoute);
      if (headToButton_) {
        headToButton_->setTitle(growupstyle::text("common_gotoBtnLabel"));
        headToButton_->setBackgroundSprite(kGoFrame);
      }
      show(completeMark_, !hasRoute);
      show(unCompleteNode_, hasRoute);
      show(normalSprite_, true);
      show(highlightedSprite_, false);
      break;
    case 1:
      show(headToButton_, true);
      if (headToButton_) {
        headToButton_->setTitle(growupstyle::text("common_receiveBtnLabel"));
        headToButton_->setBackgroundSprite(kClaimFrame);
      }
      show(completeMark_, false);
      show(unCompleteNode_, true);
      show(normalSprite_, false);
      show(highlightedSprite_, true);
      break;
    // Takes state 2 and any value other than 0 and 1, so an unknown state looks claimed and offers
    // no button.
    default:
      show(headToButton_, false);
      show(completeMark_, true);
      show(unCompleteNode_, false);
      show(normalSprite_, true);
      show(highlightedSprite_, false);
      break;
  }
  // Hidden before the test for a table row, so a task without one does not keep the awards of the
  // task shown before.
  for (CurrencyLabel* label : rewards_) show(label, false);
  if (!row) return;
  // The first three rewards with a type fill the three labels in order.
  int next = 0;
  for (const CommonAwardInfo& award : row->getAwards()) {
    // An award of type 0 uses up no label: types 0, 5, 0, 8 put 5 in the first label and 8 in the
    // second, and the third stays hidden.
    if (award.type == 0) continue;
    if (next >= kRewardLabels) break;
    CurrencyLabel* label = rewards_[next++];
    // next has already moved on, so the award meant for a missing label is left out and the
    // following one goes to the following label.
    if (!label) continue;
    _CurrencyLabelData data;
    data.kind = award.type;
    data.id = award.id;
    data.amount = award.num;
    data.checkEnough = false;
    label->setData(data);
    label->setVisible(true);
  }
}

// Acts on the state stored by the last setCellData. Before the first call the state is -1, and for
// that, as for a claimed task, a press does nothing.
void DailyTaskTableViewCell::headTo(engine::Object*, int) {
  if (taskInfo_.state == 0) {
    const CFGDailyMission* row = CFGDailyMission::getConfig(taskInfo_.dailyId);
    if (!row) return;
    PopUpViewManager::instance(true)->backToMainHallWithID(row->getJumpRoute(), nullptr, 0, {});
  } else if (taskInfo_.state == 1) {
    // The delegate gets the row itself and reads the task through getTaskInfo. The state is not
    // changed here; the row shows the claim once the list has been refilled.
    if (cellDelegate_) cellDelegate_->onCellClaim(this);
  }
}

engine::Node* DailyTaskTableViewCellLoader::createNode() const {
  return engine::createAutoreleased<DailyTaskTableViewCell>();
}
