#pragma once
// The campaign's result screen over the battle scene: whether the stage was
// won and the way back to the hall. It reads the outcome from the battle
// logic (the winner team against the judged player's); the report's rows and
// the awards come with the full screen.
#include <cstdint>

#include "battle/scene/BattleScreens.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
}
class ControlButtonBase;

class CampaignResultUI : public engine::Layer, public CampaignResultScreen {
 public:
  static constexpr const char* kWinKey = "CampaignResult_win";
  static constexpr const char* kLoseKey = "CampaignResult_lose";
  static constexpr const char* kBackKey = "common_goBackToHall";

  static CampaignResultUI* showUI();
  bool init() override;

  engine::Node* getScreenNode() override { return this; }
  void setBattleLogic(BattleLogic* logic) override;
  void setData(const void* report, unsigned size) override;
  void showAni() override;

  bool isWin() const { return win_; }
  unsigned getReportSize() const { return reportSize_; }
  engine::Label* getOutcomeLabel() const { return outcome_; }
  ControlButtonBase* getBackButton() const { return back_; }

 protected:
  ~CampaignResultUI() override = default;

 private:
  engine::Label* outcome_ = nullptr;  // child
  ControlButtonBase* back_ = nullptr;  // child
  bool win_ = false;
  unsigned reportSize_ = 0;
};
