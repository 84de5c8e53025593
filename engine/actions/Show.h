#pragma once
// Makes the node visible at once.
#include "engine/actions/InstantAction.h"

namespace engine {

class Show : public InstantAction {
 public:
  static Show* create();
  bool init() { return true; }
  void update(float t) override;
};

}  // namespace engine
