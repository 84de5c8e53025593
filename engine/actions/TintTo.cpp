/*
 * Blends the three colour channels separately from the colour captured at the start to the end
 * colour.
 */
#include "engine/actions/TintTo.h"

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Adding 0.5 before the cast rounds to the nearest value: 0 to 255 at t = 0.5 gives 127.5 + 0.5 =
// 128. For t in [0, 1] the sum stays below 256.
uint8_t blend(uint8_t from, uint8_t to, float t) {
  return static_cast<uint8_t>(from + (static_cast<float>(to) - from) * t + 0.5f);
}

}  // namespace

TintTo* TintTo::create(float duration, const Color3B& color) { return createAutoreleased<TintTo>(duration, color); }

bool TintTo::init(float duration, const Color3B& color) {
  endColor_ = color;
  return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  startColor_ = target->getColor();
}

void TintTo::update(float t) {
  if (!target_) return;
  if (t >= 1.0f) {
    target_->setColor(endColor_);
  } else {
    target_->setColor(Color3B(blend(startColor_.r, endColor_.r, t), blend(startColor_.g, endColor_.g, t),
                              blend(startColor_.b, endColor_.b, t)));
  }
}

}  // namespace engine
