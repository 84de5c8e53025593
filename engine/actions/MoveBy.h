#pragma once
// Moves the node by an offset from where it is at the start.
#include "engine/actions/IntervalAction.h"
#include "engine/base/Vec2.h"

namespace engine {

class MoveBy : public IntervalAction {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  bool init(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  // The same move backwards.
  Action* reverse() const override;

 private:
  Vec2 startPosition_;
  Vec2 delta_;
};

}  // namespace engine
