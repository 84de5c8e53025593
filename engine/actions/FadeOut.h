#pragma once
// Fades the node from its opacity at the start to transparent (0).
#include "engine/actions/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  bool init(float duration) { return FadeTo::init(duration, 0); }
};

}  // namespace engine
