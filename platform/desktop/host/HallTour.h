#pragma once
// The scripted hall tour of `ironvale run --tour`: once the hall main view is
// on top, each step waits (frame by frame, bounded) until its view is the top
// of the popup stack and has settled, then presses a node of it found by its
// layout member or node name (the tutorial names included) with an injected
// tap, or the device's back key, and waits for the view the press opens. One
// line is printed per step:
//   tour: HallMainUI(4) press m_featuresButtonNode1 → HallSelectBattleUI(72)
#include <functional>
#include <string>
#include <utility>
#include <vector>

class BaseView;

namespace host {

struct TourStep {
  TourStep(int on, std::string pressed, int then) : onView(on), press(std::move(pressed)), thenView(then) {}
  TourStep(int on, std::function<bool(BaseView* top)> action, std::string words, int then)
      : onView(on), thenView(then), act(std::move(action)), acted(std::move(words)) {}

  // The view on top when the step presses.
  int onView = 0;
  // The member or node name to tap; empty: the back key.
  std::string press;
  // The view the press brings to the top.
  int thenView = 0;
  // In place of a press: what the step does on the top view, as injected
  // touches (false: the view lacks what it needs), and the words the step's
  // line shows for it.
  std::function<bool(BaseView* top)> act;
  std::string acted;
};

class HallTour {
 public:
  // The legs of the hall screens, in order.
  static std::vector<TourStep> hallLegs();
  // The settings leg: the information bar's settings button, the music
  // slider to 35, a do-not-disturb switch turned on, each tab, and back.
  static std::vector<TourStep> settingsLeg();

  HallTour(std::vector<TourStep> steps, std::function<void()> backKey);

  // Called after each frame with the virtual time.
  void afterFrame(double virtualSeconds);
  bool finished() const { return next_ >= steps_.size(); }
  bool failed() const { return !failure_.empty(); }
  // What a failed or unfinished tour last waited for.
  std::string failure() const;
  size_t stepsDone() const { return next_; }

 private:
  enum class Phase { Before, After };

  std::vector<TourStep> steps_;
  std::function<void()> backKey_;
  size_t next_ = 0;
  Phase phase_ = Phase::Before;
  // The top view and since when it has been on top; when the wait began.
  const void* topView_ = nullptr;
  double topSince_ = 0.0;
  double waitSince_ = -1.0;
  std::string failure_;
};

}  // namespace host
