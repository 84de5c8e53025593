#pragma once
// The parabola actions' common part: a node moves along a `ParabolaCurve`
// from where it is at the start to an end point, along x (`ParabolaTo`) or
// along y (`ParabolaToX`). With `rotate` the node turns to face its way.
#include "Common/component/ParabolaCurve.h"
#include "Common/component/PathTurn.h"
#include "engine/actions/IntervalAction.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

template <bool AlongY>
class ParabolaAction : public engine::IntervalAction {
 public:
  bool initWithDuration(float duration, const engine::Vec2& endPoint, float a, bool rotate) {
    endPoint_ = endPoint;
    curve_.a = a;
    curve_.alongY = AlongY;
    rotate_ = rotate;
    return IntervalAction::initWithDuration(duration);
  }

  void startWithTarget(engine::Node* target) override {
    IntervalAction::startWithTarget(target);
    startPoint_ = target->getPosition();
    fitThroughEnd();
  }
  void update(float t) override {
    if (this->target_) moveAlong(t, rotate_);
  }

  const engine::Vec2& getEndPoint() const { return endPoint_; }

 protected:
  template <class Action>
  static Action* make(float duration, const engine::Vec2& endPoint, float a, bool rotate) {
    auto* action = new Action();
    action->initWithDuration(duration, endPoint, a, rotate);
    action->autorelease();
    return action;
  }
  // Fits the curve from the start through the end point.
  void fitThroughEnd() { curve_.fit(startPoint_, endPoint_); }
  // Moves the target to fraction t of the path (and turns it when `turn`).
  void moveAlong(float t, bool turn) {
    const engine::Vec2 previous = this->target_->getPosition();
    const engine::Vec2 next = curve_.pointAt(startPoint_, endPoint_, t);
    this->target_->setPosition(next);
    if (turn) turnAlongPath(this->target_, previous, next);
  }

  engine::Vec2 endPoint_;
  engine::Vec2 startPoint_;
  ParabolaCurve curve_;
  bool rotate_ = false;
};
