#pragma once
// A full-window loading layer whose progress label runs from 0 to 100 % over
// a given time; at 100 % it stays up until its owner takes it down. The
// campaign's and the training camp's loading screens are built on it.
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Label;
}

class TimedLoadingLayer : public engine::Layer {
 public:
  static constexpr float kStep = 0.1f;

  bool init() override;
  // Starts (again) from 0 %; a time of 0 or less shows 100 % at once.
  void showLoading(float seconds);
  int getPercent() const { return percent_; }
  engine::Label* getPercentLabel() const { return percentLabel_; }

 protected:
  ~TimedLoadingLayer() override = default;

 private:
  void step(float dt);
  void showPercent(int percent);

  engine::Label* percentLabel_ = nullptr;  // child
  float seconds_ = 0.0f;
  float elapsed_ = 0.0f;
  int percent_ = 0;
};
