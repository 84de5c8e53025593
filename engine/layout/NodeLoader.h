#pragma once
// A loader makes the nodes of one layout class and applies the properties
// that class understands. The reader resolves every value first (units,
// corners, the resolution scale, sprite frames) and then calls the typed
// handler of the property's kind; a handler answers true when it applied the
// property, and the reader logs and skips the ones nobody applied.
//
// A loader of a game class derives from the loader of its engine base (node,
// layer, sprite, label, ...), overrides `createNode` and, when it reads
// properties of its own, the handlers of their kinds (calling the base for the
// rest). Loaders are stateless: the first one registered for a class serves
// every later read. This base is the loader of the class "Node" and applies
// the properties every node has.
#include <cstdint>
#include <string>

#include "engine/base/Color3B.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/layout/LayoutProperty.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "engine/render/BlendFunc.h"

namespace engine {

class Node;
class Object;
class SpriteFrame;

class NodeLoader {
 public:
  virtual ~NodeLoader() = default;

  // A new node of the class, autoreleased; null when its creation fails.
  virtual Node* createNode() const;

  // Typed handlers; `name` is the property's name with any "|n" suffix.
  virtual bool onHandlePosition(Node* node, const std::string& name, const Vec2& points) const;
  virtual bool onHandleSize(Node* node, const std::string& name, const Size& points) const;
  virtual bool onHandlePoint(Node* node, const std::string& name, const Vec2& point) const;
  virtual bool onHandleScale(Node* node, const std::string& name, const Vec2& scale) const;
  // Plain floats and scaled floats (already multiplied by the scale).
  virtual bool onHandleFloat(Node* node, const std::string& name, float value) const;
  virtual bool onHandleOpacity(Node* node, const std::string& name, uint8_t opacity) const;
  virtual bool onHandleInteger(Node* node, const std::string& name, int value) const;
  virtual bool onHandleCheck(Node* node, const std::string& name, bool value) const;
  virtual bool onHandleText(Node* node, const std::string& name, const std::string& text) const;
  virtual bool onHandleColor(Node* node, const std::string& name, const Color3B& color) const;
  // `frame` is null when the frame is not in the sprite-frame cache (its sheet
  // has already been loaded when the reference names one) or when the
  // reference names a picture file (`reference.file`).
  virtual bool onHandleSpriteFrame(Node* node, const std::string& name, SpriteFrame* frame,
                                   const LayoutFrameRef& reference) const;
  virtual bool onHandleInsets(Node* node, const std::string& name, const LayoutInsets& insets) const;
  virtual bool onHandleBlend(Node* node, const std::string& name, const BlendFunc& blend) const;

  // Registers a resolved control selector on a control for the event mask
  // (`target` is the object that resolved it, which identifies the
  // registration); false when the node is not a control.
  virtual bool addControlHandler(Node* node, Object* target, const LayoutControlHandler& handler,
                                 int controlEvents) const;
  // Sets a resolved menu-item selector; false when the node is not a menu item.
  virtual bool setMenuItemHandler(Node* node, const LayoutMenuItemHandler& handler) const;
};

}  // namespace engine
