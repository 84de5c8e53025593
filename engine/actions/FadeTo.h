#pragma once
// Changes the node's opacity from its value at the start to a target value.
#include <cstdint>

#include "engine/actions/IntervalAction.h"

namespace engine {

class FadeTo : public IntervalAction {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  bool init(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  uint8_t startOpacity_ = 255;
  uint8_t endOpacity_ = 255;
};

}  // namespace engine
