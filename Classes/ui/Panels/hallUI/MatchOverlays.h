#pragma once
// The quick-matching overlays the hall scene puts on its float layer, above
// the popup screens: the drift-matching window (a custom room the player
// still sits in while back in the hall), a code-made view of a fixed size
// that takes every touch landing on it, so a tap never reaches a screen
// below; its contents and buttons come with the room screens. The matching
// float window (the wait for opponents) lives in the matching folder and is
// included here for the callers.
#include <cstdint>
#include <string>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/RefPtr.h"
#include "engine/touch/TouchListener.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/MatchingFloatingWindowUI.h"

// The common part: size, and a listener that swallows the touches inside.
class MatchOverlay : public BaseView {
 public:
  bool init() override;
  void onExit() override;
  int getTouchesTaken() const { return touchesTaken_; }

 protected:
  explicit MatchOverlay(const engine::Size& size) : size_(size) {}

 private:
  engine::Size size_;
  engine::RefPtr<engine::TouchListener> listener_;
  int touchesTaken_ = 0;
};

class HallDriftMatchingUI : public MatchOverlay {
 public:
  static constexpr float kWidth = 360.0f;
  static constexpr float kHeight = 100.0f;
  static HallDriftMatchingUI* showUI();

  void showNum(int16_t count, int16_t total) {
    count_ = count;
    total_ = total;
  }
  void setDriftTitle(std::string title) { title_ = std::move(title); }
  void setDriftLabel(bool watching) { watching_ = watching; }
  int16_t getCount() const { return count_; }
  int16_t getTotal() const { return total_; }
  const std::string& getDriftTitle() const { return title_; }
  bool getDriftLabel() const { return watching_; }

 private:
  HallDriftMatchingUI() : MatchOverlay(engine::Size(kWidth, kHeight)) {}

  int16_t count_ = 0;
  int16_t total_ = 0;
  std::string title_;
  bool watching_ = false;
};
