#include "HallTour.h"

#include <cstdio>

#include "Common/PopUpViewManager.h"
#include "Common/viewCorrelation/BaseView.h"
#include "support/NodeTaps.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignChapterUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/RewardSoldierUI.h"

namespace host {

namespace {

// A view is pressed once it has been on top this long (its slide is over).
constexpr double kSettleSeconds = 0.5;
// How long a step waits for its view.
constexpr double kPatienceSeconds = 10.0;
// The finger of the tour's taps.
constexpr int kTourTouchId = 42;

struct ViewName {
  int id;
  const char* name;
};

const ViewName kViewNames[] = {
    {4, "HallMainUI"},          {5, "SoldierUI"},          {48, "HallBackPackUI"},     {53, "HallChatMainUI"},
    {57, "HallMallUI"},         {62, "HallSocialContactUI"}, {72, "HallSelectBattleUI"}, {73, "HallTrainingCampUI"},
    {79, "HallCampaignUI"},     {80, "CampaignChapterUI"},   {85, "CompetitionMatchUI"},
};

std::string nameOf(int viewId) {
  for (const ViewName& view : kViewNames) {
    if (view.id == viewId) return std::string(view.name) + "(" + std::to_string(viewId) + ")";
  }
  return "view(" + std::to_string(viewId) + ")";
}

BaseView* topView() { return PopUpViewManager::exists() ? PopUpViewManager::instance(true)->getTopView() : nullptr; }

}  // namespace

std::vector<TourStep> HallTour::hallLegs() {
  return {
      // The hall main view: each bottom button opens its screen, the back key returns.
      {4, "guide_hall_soldierUI_btn", 5},
      {5, "", 4},
      {4, "hallBottomButton1", 48},
      {48, "", 4},
      {4, "hallBottomButton2", 62},
      {62, "", 4},
      {4, "hallBottomButton3", 57},
      {57, "", 4},
      // The battle tab: the single-player group's menu and its return, then the multiplayer group's.
      {4, "m_featuresButtonNode0", 72},
      {72, "m_rtnButton", 4},
      {4, "m_featuresButtonNode1", 72},
  };
}

std::vector<TourStep> HallTour::campaignLeg() {
  // The chapter map's first point is the scenario's stage with a waiting box.
  const auto boxWaits = [](BaseView* top) {
    auto* map = dynamic_cast<CampaignChapterUI*>(top);
    return map && !map->getPointNodes().empty() && map->getPointNodes().front()->getData().state == 1;
  };
  const auto rewardClosable = [](BaseView* top) {
    auto* map = dynamic_cast<CampaignChapterUI*>(top);
    return map && map->getRewardPopup() && map->getRewardPopup()->isVisible() && map->getRewardPopup()->canClose();
  };
  const auto rewardDone = [](BaseView* top) {
    auto* map = dynamic_cast<CampaignChapterUI*>(top);
    return map && map->getRewardPopup() && !map->getRewardPopup()->isVisible();
  };
  return {
      {72, "m_rtnButton", 4},
      {4, "m_featuresButtonNode0", 72},
      {72, "selectBattleButton1", 79},
      {79, "chapterButton2", 80},
      {80, "m_attachmentsBtn", 80, boxWaits},
      {80, "rewardSoldierButton", 80, rewardClosable},
      {80, "m_pBtnReturn", 79, rewardDone},
      {79, "chapterButton1", 0},
  };
}

HallTour::HallTour(std::vector<TourStep> steps, std::function<void()> backKey)
    : steps_(std::move(steps)), backKey_(std::move(backKey)) {}

std::string HallTour::failure() const {
  if (!failure_.empty()) return failure_;
  if (finished()) return {};
  const TourStep& step = steps_[next_];
  return "step " + std::to_string(next_ + 1) + " waited for " +
         nameOf(phase_ == Phase::Before ? step.onView : step.thenView);
}

void HallTour::afterFrame(double virtualSeconds) {
  if (finished() || failed()) return;
  BaseView* top = topView();
  if (top != topView_) {
    topView_ = top;
    topSince_ = virtualSeconds;
  }
  if (waitSince_ < 0.0) waitSince_ = virtualSeconds;
  const TourStep& step = steps_[next_];
  const int wanted = phase_ == Phase::Before ? step.onView : step.thenView;
  bool settled = top && top->getViewID() == wanted && virtualSeconds - topSince_ >= kSettleSeconds - 1e-9;
  if (phase_ == Phase::Before && settled && step.ready) settled = step.ready(top);
  if (phase_ == Phase::After && wanted == 0) settled = true;
  if (!settled) {
    if (virtualSeconds - waitSince_ > kPatienceSeconds) failure_ = failure();
    return;
  }
  waitSince_ = virtualSeconds;
  if (phase_ == Phase::After) {
    const std::string action = step.press.empty() ? "back" : "press " + step.press;
    const std::string then = step.thenView == 0 ? "the battle" : nameOf(step.thenView);
    std::printf("  tour: %s %s \u2192 %s\n", nameOf(step.onView).c_str(), action.c_str(), then.c_str());
    phase_ = Phase::Before;
    ++next_;
    return;
  }
  if (step.press.empty()) {
    backKey_();
  } else if (!testsupport::tapNode(testsupport::find(top, step.press), kTourTouchId)) {
    failure_ = "step " + std::to_string(next_ + 1) + ": " + nameOf(step.onView) + " has no node \"" + step.press + "\"";
    return;
  }
  phase_ = Phase::After;
}

}  // namespace host
