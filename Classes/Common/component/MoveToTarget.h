#pragma once
// Moves a node onto another node that may itself move: each step aims at the
// followed node's current position and moves by the engine's stacking rule
// (start += current − previous), so the run ends on the followed node.
#include "engine/actions/MoveTo.h"
#include "engine/base/RefPtr.h"

class MoveToTarget : public engine::MoveTo {
 public:
  // Null when the followed node is missing or the duration is refused.
  static MoveToTarget* create(float duration, engine::Node* followed);
  bool initWithDuration(float duration, engine::Node* followed);

  void update(float t) override;

 private:
  engine::RefPtr<engine::Node> followed_;
};
