#pragma once
// The training camp's loading screen: a timed progress until the battle's
// start animation takes it down.
#include "battle/scene/BattleScreens.h"
#include "guide/TimedLoadingLayer.h"

class TrainingCampLoadingUI : public TimedLoadingLayer, public TrainingLoadingScreen {
 public:
  static TrainingCampLoadingUI* showUI();

  engine::Node* getScreenNode() override { return this; }
  void showLoading(float seconds) override { TimedLoadingLayer::showLoading(seconds); }

 protected:
  ~TrainingCampLoadingUI() override = default;
};
