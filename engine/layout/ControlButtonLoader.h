#pragma once
// Loader of the class "ControlButton", the engine's push button. Per state
// ("|1" normal, "|2" highlighted, "|3" disabled): "title", "titleTTF",
// "titleTTFSize" (scaled), "titleColor", "backgroundSpriteFrame" (a missing
// frame leaves that state's background as it is). Also "zoomOnTouchDown",
// "labelAnchorPoint", "preferedSize", "enabled", "selected", "touchEnabled",
// every node property, and control selectors for any event mask.
#include "engine/layout/LayerLoader.h"

namespace engine {

class ControlButtonLoader : public LayerLoader {
 public:
  // The engine's control state a "|n" property addresses (0 for none).
  static int controlStateOf(const std::string& name);

  Node* createNode() const override;
  bool onHandleCheck(Node* node, const std::string& name, bool value) const override;
  bool onHandlePoint(Node* node, const std::string& name, const Vec2& point) const override;
  bool onHandleSize(Node* node, const std::string& name, const Size& points) const override;
  bool onHandleText(Node* node, const std::string& name, const std::string& text) const override;
  bool onHandleFloat(Node* node, const std::string& name, float value) const override;
  bool onHandleColor(Node* node, const std::string& name, const Color3B& color) const override;
  bool onHandleSpriteFrame(Node* node, const std::string& name, SpriteFrame* frame,
                           const LayoutFrameRef& reference) const override;
  bool addControlHandler(Node* node, Object* target, const LayoutControlHandler& handler,
                         int controlEvents) const override;
};

}  // namespace engine
