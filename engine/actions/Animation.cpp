/*
 * Checks and keeps an animation's frames, delay and loop count, and works out its length from
 * them.
 */
#include "engine/actions/Animation.h"

namespace engine {

Animation* Animation::create(const std::vector<Object*>& frames, float delayPerFrame, unsigned loops) {
  return createAutoreleased<Animation>(frames, delayPerFrame, loops);
}

bool Animation::init(const std::vector<Object*>& frames, float delayPerFrame, unsigned loops) {
  // The negated test refuses a NaN delay too. An empty frame list passes here; Animate::init turns
  // it down.
  if (!(delayPerFrame > 0.0f) || loops == 0) return false;
  for (Object* frame : frames) {
    if (!frame) return false;
    frames_.emplace_back(frame);
  }
  delayPerFrame_ = delayPerFrame;
  loops_ = loops;
  return true;
}

float Animation::getDuration() const {
  return static_cast<float>(frames_.size()) * delayPerFrame_ * static_cast<float>(loops_);
}

}  // namespace engine
