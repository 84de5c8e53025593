/*
 * Creates layers and opens and closes them on the running scene. The opened flag makes a second
 * `open` or a second `close` do nothing.
 */
#include "Common/viewCorrelation/LayerBase.h"

#include <vector>

#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/touch/Touch.h"

LayerBase* LayerBase::create() {
  auto* layer = new LayerBase();
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

void LayerBase::open() {
  if (opened_) return;
  opened_ = true;
  // Loading runs before the other layers are closed and before this one joins the scene, so an
  // override of `loadLayer` cannot count on a parent.
  loadLayer();
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (single_ && scene) {
    // A copy: closing takes children off the scene's list.
    std::vector<engine::RefPtr<engine::Node>> children(scene->getChildren().begin(), scene->getChildren().end());
    for (const engine::RefPtr<engine::Node>& child : children) {
      if (auto* layer = dynamic_cast<LayerBase*>(child.get())) layer->close();
    }
  }
  if (scene) scene->addChild(this);
}

void LayerBase::close() {
  if (!opened_) return;
  opened_ = false;
  removeAllChildren();
  // Leaving the parent comes last, because the parent may hold the last reference to this layer.
  removeFromParent();
}

bool LayerBase::isTouchInside(const engine::Touch* touch) const {
  if (!touch || !getParent()) return false;
  const engine::Vec2 point = getParent()->convertToNodeSpace(touch->getLocation());
  return getBoundingBox().containsPoint(point);
}
