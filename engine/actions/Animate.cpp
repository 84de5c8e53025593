#include "engine/actions/Animate.h"

#include <algorithm>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/actions/AnimationFrameTarget.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
  if (!animation || animation->getFrames().empty()) return false;
  animation_ = animation;
  return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  frameTarget_ = dynamic_cast<AnimationFrameTarget*>(target);
  if (!frameTarget_) IV_LOGW("Animate", "the node cannot show animation frames");
  currentFrame_ = -1;
}

void Animate::stop() {
  frameTarget_ = nullptr;
  IntervalAction::stop();
}

void Animate::update(float t) {
  if (!frameTarget_) return;
  const auto& frames = animation_->getFrames();
  const int perLoop = static_cast<int>(frames.size());
  const int total = perLoop * static_cast<int>(animation_->getLoops());
  const int index = t >= 1.0f ? total - 1 : std::min(total - 1, static_cast<int>(t * static_cast<float>(total)));
  if (index == currentFrame_) return;
  currentFrame_ = index;
  frameTarget_->showAnimationFrame(frames[static_cast<size_t>(index % perLoop)].get());
}

Action* Animate::reverse() const {
  std::vector<Object*> frames;
  for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it) frames.push_back(it->get());
  Animation* reversed = Animation::create(frames, animation_->getDelayPerFrame(), animation_->getLoops());
  return reversed ? Animate::create(reversed) : nullptr;
}

}  // namespace engine
