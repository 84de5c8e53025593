/*
 * Applies the properties common to every node by matching the name in the handler of its value
 * kind and calling the node's setter. A handler answers false for a name it does not know, which
 * lets derived loaders try their own names first and fall back to this class. The handlers use the
 * node without a null check, so createNode must have succeeded before they are called.
 */
#include "engine/layout/NodeLoader.h"

#include "engine/scene/Node.h"

namespace engine {

Node* NodeLoader::createNode() const { return Node::create(); }

bool NodeLoader::onHandlePosition(Node* node, const std::string& name, const Vec2& points) const {
  if (name != "position") return false;
  node->setPosition(points);
  return true;
}

bool NodeLoader::onHandleSize(Node* node, const std::string& name, const Size& points) const {
  if (name != "contentSize") return false;
  node->setContentSize(points);
  return true;
}

bool NodeLoader::onHandlePoint(Node* node, const std::string& name, const Vec2& point) const {
  if (name != "anchorPoint") return false;
  node->setAnchorPoint(point);
  return true;
}

bool NodeLoader::onHandleScale(Node* node, const std::string& name, const Vec2& scale) const {
  if (name != "scale") return false;
  node->setScale(scale.x, scale.y);
  return true;
}

// "scaleX" and "scaleY" set one axis each, while onHandleScale sets both, so when a layout gives
// both forms the one applied last decides.
bool NodeLoader::onHandleFloat(Node* node, const std::string& name, float value) const {
  if (name == "rotation") {
    node->setRotation(value);
  } else if (name == "scaleX") {
    node->setScaleX(value);
  } else if (name == "scaleY") {
    node->setScaleY(value);
  } else if (name == "skewX") {
    node->setSkewX(value);
  } else if (name == "skewY") {
    node->setSkewY(value);
  } else {
    return false;
  }
  return true;
}

bool NodeLoader::onHandleOpacity(Node* node, const std::string& name, uint8_t opacity) const {
  if (name != "opacity") return false;
  node->setOpacity(opacity);
  return true;
}

// A plain node has no integer properties, so every name is reported as not applied.
bool NodeLoader::onHandleInteger(Node*, const std::string&, int) const { return false; }

// Also the fallback for "enabled" on a node of the wrong type, which ends here as false.
bool NodeLoader::onHandleCheck(Node* node, const std::string& name, bool value) const {
  if (name == "visible") {
    node->setVisible(value);
  } else if (name == "ignoreAnchorPoint") {
    node->setIgnoreAnchorPointForPosition(value);
  } else if (name == "cascadeOpacity") {
    node->setCascadeOpacityEnabled(value);
  } else if (name == "cascadeColor") {
    node->setCascadeColorEnabled(value);
  } else {
    return false;
  }
  return true;
}

bool NodeLoader::onHandleText(Node*, const std::string&, const std::string&) const { return false; }

bool NodeLoader::onHandleColor(Node* node, const std::string& name, const Color3B& color) const {
  if (name != "color") return false;
  node->setColor(color);
  return true;
}

// The base takes no frame under any name; a loader for nodes that show pictures must override
// this.
bool NodeLoader::onHandleSpriteFrame(Node*, const std::string&, SpriteFrame*, const LayoutFrameRef&) const {
  return false;
}

bool NodeLoader::onHandleInsets(Node*, const std::string&, const LayoutInsets&) const { return false; }

bool NodeLoader::onHandleBlend(Node*, const std::string&, const BlendFunc&) const { return false; }

// False tells the caller that nothing was registered, so the handler will not run for this node.
bool NodeLoader::addControlHandler(Node*, Object*, const LayoutControlHandler&, int) const { return false; }

bool NodeLoader::setMenuItemHandler(Node*, const LayoutMenuItemHandler&) const { return false; }

}  // namespace engine
