#pragma once
// A full-window container node: the base of screens and panels. Its content
// size is the window size when it is created.
#include "engine/scene/Node.h"

namespace engine {

class Touch;
class TouchEvent;

class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;

  // Touch hooks for subclasses; a screen's own touch listener calls them.
  // The defaults claim nothing and do nothing.
  virtual bool onTouchBegan(Touch* touch, TouchEvent* event);
  virtual void onTouchMoved(Touch* touch, TouchEvent* event);
  virtual void onTouchEnded(Touch* touch, TouchEvent* event);
  virtual void onTouchCancelled(Touch* touch, TouchEvent* event);
};

}  // namespace engine
