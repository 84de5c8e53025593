#pragma once
// Scales the node from its scale at the start to the given x and y scales.
#include "engine/actions/IntervalAction.h"

namespace engine {

class ScaleTo : public IntervalAction {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool init(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float startX_ = 1.0f;
  float startY_ = 1.0f;
  float endX_ = 1.0f;
  float endY_ = 1.0f;
};

}  // namespace engine
