#pragma once
// Moves the node from where it is at the start to a position; the last step
// puts it exactly on the position.
#include "engine/actions/IntervalAction.h"
#include "engine/base/Vec2.h"

namespace engine {

class MoveTo : public IntervalAction {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  bool init(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 startPosition_;
  Vec2 endPosition_;
};

}  // namespace engine
