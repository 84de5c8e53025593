#pragma once
// Removes the node from its parent at once, by default with cleanup (which
// also stops the node's actions, this one included).
#include "engine/actions/InstantAction.h"

namespace engine {

class RemoveSelf : public InstantAction {
 public:
  static RemoveSelf* create(bool cleanup = true);
  bool init(bool cleanup);
  void update(float t) override;

 private:
  bool cleanup_ = true;
};

}  // namespace engine
