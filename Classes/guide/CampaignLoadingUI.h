#pragma once
// The campaign's loading screen between the dramas of a commanded stage: the
// stage's class and its second loading value, and a timed progress.
#include <cstdint>

#include "battle/scene/BattleScreens.h"
#include "guide/TimedLoadingLayer.h"

class CampaignLoadingUI : public TimedLoadingLayer, public CampaignLoadingScreen {
 public:
  static CampaignLoadingUI* showUI();

  engine::Node* getScreenNode() override { return this; }
  void setData(int32_t stageClass, int32_t second) override;
  void showLoading(float seconds) override { TimedLoadingLayer::showLoading(seconds); }
  int32_t getStageClass() const { return stageClass_; }
  int32_t getSecondValue() const { return second_; }

 protected:
  ~CampaignLoadingUI() override = default;

 private:
  int32_t stageClass_ = 0;
  int32_t second_ = 0;
};
