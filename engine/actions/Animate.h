#pragma once
// Plays a frame animation on a node that is an `AnimationFrameTarget`: frame k
// of n shows from k × delay (frame 0 as soon as the action starts); the last
// frame stays when the action ends. A
// target that cannot show frames is left alone (with one log line).
#include "engine/actions/IntervalAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Animation;
class AnimationFrameTarget;

class Animate : public IntervalAction {
 public:
  static Animate* create(Animation* animation);
  bool init(Animation* animation);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  // The frames in the opposite order.
  Action* reverse() const override;
  Animation* getAnimation() const { return animation_.get(); }
  // Index of the frame shown last; -1 before the first.
  int getCurrentFrameIndex() const { return currentFrame_; }

 private:
  void showFrame(int index);

  RefPtr<Animation> animation_;
  AnimationFrameTarget* frameTarget_ = nullptr;
  int currentFrame_ = -1;
};

}  // namespace engine
