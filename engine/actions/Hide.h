#pragma once
// Makes the node invisible at once.
#include "engine/actions/InstantAction.h"

namespace engine {

class Hide : public InstantAction {
 public:
  static Hide* create();
  bool init() { return true; }
  void update(float t) override;
};

}  // namespace engine
