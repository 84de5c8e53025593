/*
 * Gives a new scene the director's window size as its content size, once Node has initialised.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Director.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
  if (!Node::init()) return false;
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace engine
