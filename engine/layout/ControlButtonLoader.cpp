/*
 * Applies layout properties to a ControlButton. Each handler checks the node's class and the
 * property name and passes what it does not take to LayerLoader, so a button also accepts the
 * properties of layers and nodes. A per-state name such as "title|2" is read in two halves:
 * controlStateOf gives the control state and layoutPropertyBaseName the property.
 */
#include "engine/layout/ControlButtonLoader.h"

#include "engine/base/Log.h"
#include "engine/widgets/ControlButton.h"

namespace engine {

// Maps the suffix number to the engine's own state constant. The handlers read 0 as "no state", so
// none of the three constants may be 0.
int ControlButtonLoader::controlStateOf(const std::string& name) {
  switch (layoutPropertyState(name)) {
    case 1: return Control::kStateNormal;
    case 2: return Control::kStateHighlighted;
    case 3: return Control::kStateDisabled;
    default: return 0;
  }
}

Node* ControlButtonLoader::createNode() const { return ControlButton::create(); }

bool ControlButtonLoader::onHandleCheck(Node* node, const std::string& name, bool value) const {
  auto* button = dynamic_cast<ControlButton*>(node);
  // A null node or one of another class makes the cast null, and the base loader decides.
  if (!button) return LayerLoader::onHandleCheck(node, name, value);
  if (name == "zoomOnTouchDown") {
    button->setZoomOnTouchDown(value);
  } else if (name == "enabled") {
    button->setEnabled(value);
  } else if (name == "selected") {
    button->setSelected(value);
  } else if (name == "touchEnabled") {
    button->setTouchEnabled(value);
  } else {
    return LayerLoader::onHandleCheck(node, name, value);
  }
  return true;
}

bool ControlButtonLoader::onHandlePoint(Node* node, const std::string& name, const Vec2& point) const {
  auto* button = dynamic_cast<ControlButton*>(node);
  if (name != "labelAnchorPoint" || !button) return LayerLoader::onHandlePoint(node, name, point);
  button->setLabelAnchorPoint(point);
  return true;
}

bool ControlButtonLoader::onHandleSize(Node* node, const std::string& name, const Size& points) const {
  auto* button = dynamic_cast<ControlButton*>(node);
  // The key is spelled this way in LayoutDocument's vocabulary as well; the two must match, or the
  // size never reaches the button.
  if (name != "preferedSize" || !button) return LayerLoader::onHandleSize(node, name, points);
  button->setPreferredSize(points);
  return true;
}

bool ControlButtonLoader::onHandleText(Node* node, const std::string& name, const std::string& text) const {
  auto* button = dynamic_cast<ControlButton*>(node);
  const int state = controlStateOf(name);
  // A text without a state suffix cannot be a title, so it goes to the base loader before the base
  // name is worked out.
  if (!button || state == 0) return LayerLoader::onHandleText(node, name, text);
  const std::string base = layoutPropertyBaseName(name);
  if (base == "title") {
    button->setTitleForState(text, state);
  } else if (base == "titleTTF") {
    button->setTitleTTFForState(text, state);
  } else {
    return LayerLoader::onHandleText(node, name, text);
  }
  return true;
}

bool ControlButtonLoader::onHandleFloat(Node* node, const std::string& name, float value) const {
  auto* button = dynamic_cast<ControlButton*>(node);
  const int state = controlStateOf(name);
  // All three conditions must hold before the value is used; a suffixed name with another base
  // still reaches the base loader.
  if (!button || state == 0 || layoutPropertyBaseName(name) != "titleTTFSize") {
    return LayerLoader::onHandleFloat(node, name, value);
  }
  button->setTitleTTFSizeForState(value, state);
  return true;
}

bool ControlButtonLoader::onHandleColor(Node* node, const std::string& name, const Color3B& color) const {
  auto* button = dynamic_cast<ControlButton*>(node);
  const int state = controlStateOf(name);
  if (!button || state == 0 || layoutPropertyBaseName(name) != "titleColor") {
    return LayerLoader::onHandleColor(node, name, color);
  }
  button->setTitleColorForState(color, state);
  return true;
}

bool ControlButtonLoader::onHandleSpriteFrame(Node* node, const std::string& name, SpriteFrame* frame,
                                              const LayoutFrameRef& reference) const {
  auto* button = dynamic_cast<ControlButton*>(node);
  const int state = controlStateOf(name);
  if (!button || state == 0 || layoutPropertyBaseName(name) != "backgroundSpriteFrame") {
    return LayerLoader::onHandleSpriteFrame(node, name, frame, reference);
  }
  // A missing picture counts as handled: returning true keeps the property from being passed on or
  // reported as unknown by this handler. The log names the frame, or the file when the reference
  // has no frame name.
  if (!frame) {
    IV_LOGD("Layout", "button background \"%s\" for %s is missing; the state keeps its background",
            reference.frame.empty() ? reference.file.c_str() : reference.frame.c_str(), name.c_str());
    return true;
  }
  button->setBackgroundSpriteFrameForState(frame, state);
  return true;
}

bool ControlButtonLoader::addControlHandler(Node* node, Object* target, const LayoutControlHandler& handler,
                                            int controlEvents) const {
  // The cast is to Control, not ControlButton, so other controls work too. False tells the caller
  // that nothing was attached.
  auto* control = dynamic_cast<Control*>(node);
  if (!control) return false;
  control->addTargetWithActionForControlEvents(target, handler, controlEvents);
  return true;
}

}  // namespace engine
