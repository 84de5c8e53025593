/*
 * Maps layout properties onto ScrollView setters. Each handler casts the node, applies the names
 * it knows and returns true; the rest goes to LayerLoader, whose answer is returned.
 */
#include "engine/layout/ScrollViewLoader.h"

#include "engine/widgets/ScrollView.h"

namespace engine {

Node* ScrollViewLoader::createNode() const { return ScrollView::create(); }

bool ScrollViewLoader::onHandleSize(Node* node, const std::string& name, const Size& points) const {
  auto* view = dynamic_cast<ScrollView*>(node);
  // The cast gives null for a node of another type, which then still gets the base loader's
  // handling. "contentSize" takes this path too.
  if (name != "viewSize" || !view) return LayerLoader::onHandleSize(node, name, points);
  view->setViewSize(points);
  return true;
}

bool ScrollViewLoader::onHandleInteger(Node* node, const std::string& name, int value) const {
  auto* view = dynamic_cast<ScrollView*>(node);
  // The range is checked before the cast to the enum: 2 reaches setDirection, while 3 falls
  // through to LayerLoader like an unknown name.
  if (name != "direction" || !view || value < -1 || value > 2) return LayerLoader::onHandleInteger(node, name, value);
  view->setDirection(static_cast<ScrollView::Direction>(value));
  return true;
}

bool ScrollViewLoader::onHandleCheck(Node* node, const std::string& name, bool value) const {
  auto* view = dynamic_cast<ScrollView*>(node);
  if (!view) return LayerLoader::onHandleCheck(node, name, value);
  if (name == "bounce") {
    view->setBounceable(value);
  } else if (name == "clipToBounds") {
    view->setClippingToBounds(value);
  } else if (name == "touchEnabled") {
    view->setTouchEnabled(value);
  } else {
    return LayerLoader::onHandleCheck(node, name, value);
  }
  return true;
}

}  // namespace engine
