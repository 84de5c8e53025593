/*
 * Blends opacity in float from the value read at the start to the end value.
 */
#include "engine/actions/FadeTo.h"

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
  endOpacity_ = opacity;
  return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  startOpacity_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  const float value = startOpacity_ + (static_cast<float>(endOpacity_) - startOpacity_) * t;
  // Adding 0.5 rounds to the nearest whole: 255 to 0 at t 0.5 gives 127.5, stored as 128.
  target_->setOpacity(t >= 1.0f ? endOpacity_ : static_cast<uint8_t>(value + 0.5f));
}

}  // namespace engine
