#pragma once
// Fades the node from its opacity at the start to full opacity (255).
#include "engine/actions/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  bool init(float duration) { return FadeTo::init(duration, 255); }
};

}  // namespace engine
