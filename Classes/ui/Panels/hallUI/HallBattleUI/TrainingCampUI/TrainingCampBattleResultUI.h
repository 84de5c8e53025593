#pragma once
// The training camp's result screen, a view of the popup stack over the
// battle scene: whether the own army won and the way back to the hall. The
// outcome comes from the battle logic (the training camp sends no report).
#include "Common/viewCorrelation/BaseView.h"
#include "battle/scene/BattleScreens.h"

namespace engine {
class Label;
}
class ControlButtonBase;

class TrainingCampBattleResultUI : public BaseView, public TrainingResultScreen {
 public:
  static constexpr const char* kWinKey = "TrainingCampResult_win";
  static constexpr const char* kLoseKey = "TrainingCampResult_lose";

  static TrainingCampBattleResultUI* showUI();
  bool init() override;

  void setBattleLogic(BattleLogic* logic) override;
  void pushSelfToViewStack() override { BaseView::pushSelfToViewStack(); }
  using BaseView::pushSelfToViewStack;

  bool isWin() const { return win_; }
  engine::Label* getOutcomeLabel() const { return outcome_; }
  ControlButtonBase* getBackButton() const { return back_; }

 protected:
  ~TrainingCampBattleResultUI() override = default;

 private:
  engine::Label* outcome_ = nullptr;  // child
  ControlButtonBase* back_ = nullptr;  // child
  bool win_ = false;
};
