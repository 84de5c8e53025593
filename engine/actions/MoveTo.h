#pragma once
// Moves the node from where it is at the start to a position; the last step
// puts it exactly on the position. Moves that others make to the node while it
// runs are kept: each step first shifts the start by how far the node moved
// since the previous step (start += current − previous), so two actions that
// move one node add up instead of fighting (engine/docs/actions.md).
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
  // The position for fraction t, after the start has taken up others' moves.
  Vec2 stackedPosition(float t);

  Vec2 startPosition_;
  Vec2 previousPosition_;
  Vec2 endPosition_;
};

}  // namespace engine
