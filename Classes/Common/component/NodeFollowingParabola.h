#pragma once
// A parabola action (`ParabolaTo` or `ParabolaToX`) aimed at a node that may
// move: each step re-aims at the followed node's current position plus the
// offset, refits the curve from the start through that point, and turns the
// moving node along its way. The followed node is kept alive by the action.
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

template <class Parabola>
class NodeFollowingParabola : public Parabola {
 public:
  bool initWithDuration(float duration, engine::Node* followed, float a, const engine::Vec2& offset) {
    followed_ = followed;
    offset_ = offset;
    const engine::Vec2 end = followed ? followed->getPosition() : engine::Vec2();
    return Parabola::initWithDuration(duration, end, a, true);
  }

  void update(float t) override {
    if (!this->target_) return;
    if (followed_) this->endPoint_ = followed_->getPosition() + offset_;
    this->fitThroughEnd();
    this->moveAlong(t, true);
  }

 protected:
  template <class Action>
  static Action* make(float duration, engine::Node* followed, float a, const engine::Vec2& offset) {
    auto* action = new Action();
    action->initWithDuration(duration, followed, a, offset);
    action->autorelease();
    return action;
  }

 private:
  engine::RefPtr<engine::Node> followed_;
  engine::Vec2 offset_;
};
