#pragma once
// Changes the node's colour from its colour at the start to a target colour.
#include "engine/actions/IntervalAction.h"
#include "engine/base/Color3B.h"

namespace engine {

class TintTo : public IntervalAction {
 public:
  static TintTo* create(float duration, const Color3B& color);
  bool init(float duration, const Color3B& color);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B startColor_;
  Color3B endColor_;
};

}  // namespace engine
