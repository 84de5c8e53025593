#pragma once
// Multiplies the node's scale at the start by the given factors.
#include "engine/actions/IntervalAction.h"

namespace engine {

class ScaleBy : public IntervalAction {
 public:
  static ScaleBy* create(float duration, float factor);
  static ScaleBy* create(float duration, float factorX, float factorY);
  bool init(float duration, float factorX, float factorY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float startX_ = 1.0f;
  float startY_ = 1.0f;
  float factorX_ = 1.0f;
  float factorY_ = 1.0f;
};

}  // namespace engine
