#include "guide/TimedLoadingLayer.h"

#include "engine/base/Director.h"
#include "engine/label/Label.h"

namespace {
constexpr const char* kStepKey = "TimedLoadingLayer::step";
constexpr float kFontSize = 32.0f;
constexpr float kLabelHeight = 120.0f;
}  // namespace

bool TimedLoadingLayer::init() {
  if (!engine::Layer::init()) return false;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  setContentSize(window);
  percentLabel_ = engine::Label::createWithSystemFont("0%", "", kFontSize);
  percentLabel_->setName("m_percentLabel");
  percentLabel_->setPosition(engine::Vec2(window.width * 0.5f, kLabelHeight));
  addChild(percentLabel_);
  return true;
}

void TimedLoadingLayer::showLoading(float seconds) {
  unschedule(kStepKey);
  seconds_ = seconds;
  elapsed_ = 0.0f;
  if (!(seconds > 0.0f)) {
    showPercent(100);
    return;
  }
  showPercent(0);
  schedule([this](float dt) { step(dt); }, kStep, kStepKey);
}

void TimedLoadingLayer::step(float dt) {
  elapsed_ += dt;
  if (elapsed_ >= seconds_) {
    unschedule(kStepKey);
    showPercent(100);
    return;
  }
  showPercent(static_cast<int>(elapsed_ * 100.0f / seconds_));
}

void TimedLoadingLayer::showPercent(int percent) {
  percent_ = percent;
  percentLabel_->setString(std::to_string(percent) + "%");
}
