/*
 * Builds a node that takes the window size once, in init after the base succeeds; nothing here
 * updates it afterwards. The touch hooks are empty defaults for subclasses.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Director.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
  if (!Node::init()) return false;
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

bool Layer::onTouchBegan(Touch* /*touch*/, TouchEvent* /*event*/) { return false; }
void Layer::onTouchMoved(Touch* /*touch*/, TouchEvent* /*event*/) {}
void Layer::onTouchEnded(Touch* /*touch*/, TouchEvent* /*event*/) {}
void Layer::onTouchCancelled(Touch* /*touch*/, TouchEvent* /*event*/) {}

}  // namespace engine
