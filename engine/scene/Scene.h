#pragma once
// The root of a scene graph, run by the director. Its content size is the
// window size when it is created; it has no parent.
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

}  // namespace engine
