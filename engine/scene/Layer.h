#pragma once
// A full-window container node: the base of screens and panels. Its content
// size is the window size when it is created.
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
};

}  // namespace engine
