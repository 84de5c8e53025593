#include "HallTour.h"

#include <cstdio>

#include "Common/PopUpViewManager.h"
#include "Common/viewCorrelation/BaseView.h"
#include "support/NodeTaps.h"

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
    {79, "HallCampaignUI"},     {85, "CompetitionMatchUI"},  {27, "HallGrowUpUI"},       {64, "MessageBox"},
};

std::string nameOf(int viewId) {
  for (const ViewName& view : kViewNames) {
    if (view.id == viewId) return std::string(view.name) + "(" + std::to_string(viewId) + ")";
  }
  return "view(" + std::to_string(viewId) + ")";
}

BaseView* topView() { return PopUpViewManager::exists() ? PopUpViewManager::instance(true)->getTopView() : nullptr; }

}  // namespace

namespace {

// The grow-up window: its achievements tab, one claim and its award box, the return.
std::vector<TourStep> growUpLeg() {
  return {
      {4, "m_shortcutBtn0", 27},
      {27, "growUpTab2", 27},
      {27, "m_headToButton", 64},
      {64, "", 27},
      {27, "m_rtnButton", 4},
  };
}

}  // namespace

std::vector<TourStep> HallTour::hallLegs() {
  std::vector<TourStep> steps = {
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
  // Back from the multiplayer menu to the main view, then the grow-up window.
  steps.push_back({72, "m_rtnButton", 4});
  for (const TourStep& step : growUpLeg()) steps.push_back(step);
  return steps;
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
  const bool settled = top && top->getViewID() == wanted && virtualSeconds - topSince_ >= kSettleSeconds - 1e-9;
  if (!settled) {
    if (virtualSeconds - waitSince_ > kPatienceSeconds) failure_ = failure();
    return;
  }
  if (phase_ == Phase::After) {
    waitSince_ = virtualSeconds;
    const std::string action = step.press.empty() ? "back" : "press " + step.press;
    std::printf("  tour: %s %s \u2192 %s\n", nameOf(step.onView).c_str(), action.c_str(), nameOf(step.thenView).c_str());
    phase_ = Phase::Before;
    ++next_;
    return;
  }
  if (step.press.empty()) {
    backKey_();
  } else if (!testsupport::tapNode(testsupport::find(top, step.press), kTourTouchId)) {
    // The node may come with a reply still on its way (a list's rows).
    if (virtualSeconds - waitSince_ > kPatienceSeconds) {
      failure_ = "step " + std::to_string(next_ + 1) + ": " + nameOf(step.onView) + " has no node \"" + step.press + "\"";
    }
    return;
  }
  waitSince_ = virtualSeconds;
  phase_ = Phase::After;
}

}  // namespace host
