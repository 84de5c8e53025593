#pragma once
// The stepped bar of the campaign's and the training camp's loading screens:
// `showLoading(seconds)` splits the bar's travel into one step per 0.05 s,
// makes the first step at once and the others 0.05 s apart on the screen's
// own actions, and hides the screen at the step after the last (with 6 s:
// 120 steps, hidden at the 121st). Each screen places its bar pictures for
// the step in `placeBar`.
#include <cstdint>

#include "engine/scene/Layer.h"

class TimedLoadingLayer : public engine::Layer {
 public:
  static constexpr float kStepSeconds = 0.05f;

  // Starts the bar again from step 0. A time shorter than one step runs one step.
  void showLoading(float seconds);
  int32_t getLoadStep() const { return loadStep; }
  int32_t getLoadStepCount() const { return loadStepCount; }
  float getLoadStepWidth() const { return loadStepWidth; }

 protected:
  ~TimedLoadingLayer() override = default;

  // The distance the bar travels from its first step to its last.
  virtual float barTravel() const = 0;
  // Places the bar pictures for `loadStep`.
  virtual void placeBar() = 0;

  int32_t loadStep = 0;
  int32_t loadStepCount = 0;
  float loadStepWidth = 0.0f;

 private:
  void barStep();
};
