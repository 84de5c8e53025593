#include "HallTour.h"

#include <cstdio>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/CheckBox.h"
#include "Common/component/TabView.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/widgets/Slider.h"
#include "support/NodeTaps.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/DisturbSettingUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/GameSettingUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/SoundSettingUI.h"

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
    {79, "HallCampaignUI"},     {85, "CompetitionMatchUI"}, {34, "GameSettingUI"},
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

namespace {

// The settings window's page of a tab, once built.
template <class Page>
Page* settingsPage(BaseView* top, int tab) {
  auto* window = dynamic_cast<GameSettingUI*>(top);
  return window && window->getTabView() ? dynamic_cast<Page*>(window->getTabView()->getPage(tab)) : nullptr;
}

// A tap on the settings window's tab button.
std::function<bool(BaseView*)> pressTab(int tab) {
  return [tab](BaseView* top) {
    auto* window = dynamic_cast<GameSettingUI*>(top);
    return window && testsupport::tapNode(window->getTabButton(tab), kTourTouchId);
  };
}

}  // namespace

std::vector<TourStep> HallTour::settingsLeg() {
  constexpr int kSettings = GameSettingUI::kViewId;
  const auto slideMusic = [](BaseView* top) {
    auto* sound = settingsPage<SoundSettingUI>(top, GameSettingUI::Tab_Sound);
    engine::Slider* slider = sound ? sound->getSlider(0) : nullptr;
    if (!slider) return false;
    // A finger on the ball, drawn to 35 % of the bar and lifted.
    const engine::Size size = slider->getContentSize();
    const float y = size.height / 2.0f;
    const float from = size.width * static_cast<float>(slider->getPercent()) / 100.0f;
    engine::TouchDispatcher::getInstance().drag(slider->convertToWorldSpace(engine::Vec2(from, y)),
                                                slider->convertToWorldSpace(engine::Vec2(size.width * 0.35f, y)), 5,
                                                kTourTouchId);
    return slider->getPercent() == 35;
  };
  const auto switchOn = [](BaseView* top) {
    auto* disturb = settingsPage<DisturbSettingUI>(top, GameSettingUI::Tab_Disturb);
    CheckBox* box = disturb ? disturb->getCheckBox(2) : nullptr;
    if (!box || !box->isVisible() || box->getIsSelect()) return false;
    return testsupport::tapNode(box, kTourTouchId) && box->getIsSelect();
  };
  return {
      {4, "m_pSettingBtn", kSettings},
      {kSettings, slideMusic, "slide the music to 35", kSettings},
      {kSettings, pressTab(GameSettingUI::Tab_Disturb), "press the do-not-disturb tab", kSettings},
      {kSettings, switchOn, "turn switch 2 on", kSettings},
      {kSettings, pressTab(GameSettingUI::Tab_Account), "press the account tab", kSettings},
      {kSettings, pressTab(GameSettingUI::Tab_Sound), "press the sound tab", kSettings},
      {kSettings, "m_rtnButton", 4},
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
  const bool settled = top && top->getViewID() == wanted && virtualSeconds - topSince_ >= kSettleSeconds - 1e-9;
  if (!settled) {
    if (virtualSeconds - waitSince_ > kPatienceSeconds) failure_ = failure();
    return;
  }
  if (phase_ == Phase::After) {
    waitSince_ = virtualSeconds;
    const std::string action = step.act ? step.acted : step.press.empty() ? "back" : "press " + step.press;
    std::printf("  tour: %s %s \u2192 %s\n", nameOf(step.onView).c_str(), action.c_str(), nameOf(step.thenView).c_str());
    phase_ = Phase::Before;
    ++next_;
    return;
  }
  if (step.act) {
    // A view not ready for the action (a reply still on its way) is tried again next frame.
    if (!step.act(top)) {
      if (virtualSeconds - waitSince_ > kPatienceSeconds) {
        failure_ = "step " + std::to_string(next_ + 1) + ": " + nameOf(step.onView) + " cannot " + step.acted;
      }
      return;
    }
  } else if (step.press.empty()) {
    backKey_();
  } else if (!testsupport::tapNode(testsupport::find(top, step.press), kTourTouchId)) {
    failure_ = "step " + std::to_string(next_ + 1) + ": " + nameOf(step.onView) + " has no node \"" + step.press + "\"";
    return;
  }
  waitSince_ = virtualSeconds;
  phase_ = Phase::After;
}

}  // namespace host
