/*
 * Draws a chapter's stage points and arrows from its progress list and redraws them after a reward
 * claim. Loading the layout collects the points and arrows, `getData` then requests the progress
 * into `stageList_`, and its callback runs `updateUI`. A chapter event plays the claimed units, if
 * there are some, and starts the same request again. The event listener lives only between
 * `onEnter` and `onExit`.
 */
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignChapterUI.h"

#include <cstdio>

#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/RewardSoldierUI.h"

CampaignChapterUI* CampaignChapterUI::showUI(int chapter) {
  char layout[96];
  // Layout numbers run one behind the chapter: chapter 2 loads "CampaignChapterUI_1".
  std::snprintf(layout, sizeof layout, kLayoutPattern, chapter - 1);
  auto* view = dynamic_cast<CampaignChapterUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, layout, new CampaignChapterUILoader(), BaseViewOption::FullScreen(kViewId)));
  if (!view) return nullptr;
  view->chapter_ = chapter;
  view->getData();
  return view;
}

bool CampaignChapterUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                  engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnReturn", engine::ControlButton, backBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_arrowNode", engine::Node, arrowNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pointNode", engine::Node, pointNode_);
  return false;
}

void CampaignChapterUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (backBtn_) {
    backBtn_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onBackBtn(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  // Walking the tags upwards puts both lists in map order. A missing tag is skipped, so a list
  // index is a position among the nodes found, not the tag minus one.
  for (int tag = 1; tag <= kMaxPoints; ++tag) {
    if (pointNode_) {
      if (auto* point = dynamic_cast<CampaignNode*>(pointNode_->getChildByTag(tag))) pointNodes_.push_back(point);
    }
    if (arrowNode_) {
      if (auto* arrow = dynamic_cast<engine::Sprite*>(arrowNode_->getChildByTag(tag))) {
        arrow->setGrey(true);
        arrowNodes_.push_back(arrow);
      }
    }
  }
  rewardPopup_ = RewardSoldierUI::create();
  if (rewardPopup_) {
    rewardPopup_->setVisible(false);
    addChild(rewardPopup_);
  }
}

void CampaignChapterUI::onEnter() {
  BaseView::onEnter();
  // A second enter without an exit must not register a second listener, which would handle each
  // claim twice.
  if (chapterListener_) return;
  chapterListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      campaign::kChapterEvent, [this](engine::CustomEvent* event) { onEventHandle(event); });
  pushEventListener(chapterListener_);
}

void CampaignChapterUI::onExit() {
  if (chapterListener_) {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(chapterListener_);
    chapterListener_ = nullptr;
  }
  BaseView::onExit();
}

void CampaignChapterUI::getData() {
  campaign::requestProgress(this, chapter_, stageList_, [this] { updateUI(); });
}

void CampaignChapterUI::updateUI() {
  // The last loop uses one index for stages and points, so their counts must match; otherwise the
  // map is left as it is.
  if (stageList_.size() != pointNodes_.size() || stageList_.empty()) return;
  // The stage to play follows the last cleared one in list order. With states 2, 1, 0 the third
  // stage becomes current if the second names it as next, and `cleared` is 2, so the first two
  // arrows light up. With nothing cleared the first stage is current; a next id of 0 marks none.
  int current = stageList_.front().stageId;
  size_t cleared = 0;
  for (const CampaignNode::CampaignNodeInfo& stage : stageList_) {
    if (stage.state <= 0) continue;
    current = stage.nextStageId;
    ++cleared;
  }
  if (current != 0) {
    for (CampaignNode::CampaignNodeInfo& stage : stageList_) {
      if (stage.stageId != current) continue;
      stage.isCurrent = true;
      break;
    }
  }
  for (size_t j = 0; j < stageList_.size(); ++j) {
    if (j < cleared && j < arrowNodes_.size()) arrowNodes_[j]->setGrey(false);
    pointNodes_[j]->setData(stageList_[j]);
  }
}

void CampaignChapterUI::onEventHandle(engine::CustomEvent* event) {
  const int* stageId = event ? static_cast<const int*>(event->getUserData()) : nullptr;
  if (stageId) {
    for (const CampaignNode::CampaignNodeInfo& stage : stageList_) {
      if (stage.stageId != *stageId) continue;
      // The rewards come from the list already held, so the units can play before the new progress
      // arrives.
      const std::vector<int> units = campaign::unitRewardsOf(stage.rewards);
      if (!units.empty() && rewardPopup_) rewardPopup_->showSoldierAni(units);
      break;
    }
  }
  getData();
}

void CampaignChapterUI::onBackBtn(engine::Object*, int) {
  // Nothing after the pop touches a member, so the map may already be gone when the event goes
  // out.
  popSelfFromViewStack();
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(campaign::kMapEvent);
}

engine::Node* CampaignChapterUILoader::createNode() const { return engine::createAutoreleased<CampaignChapterUI>(); }
