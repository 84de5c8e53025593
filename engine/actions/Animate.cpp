#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/actions/AnimationFrameTarget.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
constexpr double kFrameTolerance = 1e-3;
}

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
  if (!animation || animation->getFrames().empty()) return false;
  animation_ = animation;
  return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  frameTarget_ = dynamic_cast<AnimationFrameTarget*>(target);
  currentFrame_ = -1;
  if (!frameTarget_) {
    IV_LOGW("Animate", "the node cannot show animation frames");
    return;
  }
  // Frame 0 shows from the start, before the first step moves time on.
  showFrame(0);
}

void Animate::stop() {
  frameTarget_ = nullptr;
  IntervalAction::stop();
}

void Animate::update(float t) {
  if (!frameTarget_) return;
  const int total = static_cast<int>(animation_->getFrames().size() * animation_->getLoops());
  // t comes from float frame times: a frame due at exactly this step's time
  // may be a hair short of its whole number, so allow a thousandth of a frame.
  const double position = static_cast<double>(t) * total + kFrameTolerance;
  const int index = t >= 1.0f ? total - 1 : std::min(total - 1, static_cast<int>(std::floor(position)));
  showFrame(index);
}

void Animate::showFrame(int index) {
  if (index == currentFrame_ || index < 0) return;
  currentFrame_ = index;
  const auto& frames = animation_->getFrames();
  frameTarget_->showAnimationFrame(frames[static_cast<size_t>(index) % frames.size()].get());
}

Action* Animate::reverse() const {
  std::vector<Object*> frames;
  for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it) frames.push_back(it->get());
  Animation* reversed = Animation::create(frames, animation_->getDelayPerFrame(), animation_->getLoops());
  return reversed ? Animate::create(reversed) : nullptr;
}

}  // namespace engine
