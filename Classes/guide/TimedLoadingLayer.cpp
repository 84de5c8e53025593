/*
 * Runs a loading bar on a repeating action: showLoading fixes the step count and width, then
 * barStep advances and redraws until the count is passed.
 */
#include "guide/TimedLoadingLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"

void TimedLoadingLayer::showLoading(float seconds) {
  loadStep = 0;
  loadStepCount = static_cast<int32_t>(seconds / kStepSeconds);
  // The count divides the travel: never below one step.
  if (loadStepCount < 1) loadStepCount = 1;
  loadStepWidth = barTravel() / static_cast<float>(loadStepCount);
  stopAllActions();
  runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::CallFunc::create([this] { barStep(); }), engine::DelayTime::create(kStepSeconds)})));
}

void TimedLoadingLayer::barStep() {
  ++loadStep;
  placeBar();
  // Strictly greater, so the full bar stays visible for one interval.
  if (loadStep > loadStepCount) {
    stopAllActions();
    setVisible(false);
  }
}
