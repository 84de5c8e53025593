#include "engine/scene/Layer.h"

#include "engine/base/Director.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
  if (!Node::init()) return false;
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace engine
