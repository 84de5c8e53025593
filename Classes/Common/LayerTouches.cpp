/*
 * Forwards touches to a layer's own hooks through a new listener, registered with that layer as
 * its scene-graph node.
 */
#include "Common/LayerTouches.h"

#include "engine/scene/Layer.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"

void listenToLayerTouches(engine::Layer* layer, bool swallow) {
  if (!layer) return;
  auto* listener = engine::TouchListener::create();
  listener->setSwallowTouches(swallow);
  // The hooks capture the layer as a bare pointer, so they must not run once it is gone.
  listener->onTouchBegan = [layer](engine::Touch* touch, engine::TouchEvent* event) {
    return layer->onTouchBegan(touch, event);
  };
  listener->onTouchMoved = [layer](engine::Touch* touch, engine::TouchEvent* event) {
    layer->onTouchMoved(touch, event);
  };
  listener->onTouchEnded = [layer](engine::Touch* touch, engine::TouchEvent* event) {
    layer->onTouchEnded(touch, event);
  };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener, layer);
}
