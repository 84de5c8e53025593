#pragma once
// A plain layer with a small open and close protocol: `open` adds it to the
// running scene (a single layer first closes the other open layers of the
// scene), `close` takes it down with its children. The base of screens, the
// battle HUD and the spectator view.
#include "engine/scene/Layer.h"

namespace engine {
class Touch;
}

class LayerBase : public engine::Layer {
 public:
  static LayerBase* create();

  virtual void open();
  virtual void close();
  virtual bool isSingle() const { return single_; }
  virtual bool isAlways() const { return always_; }
  virtual bool isOpened() const { return opened_; }
  // Called by `open` before the layer is added; nothing here.
  virtual void loadLayer() {}
  // The touch lies inside the layer's bounding box (in its parent's space).
  virtual bool isTouchInside(const engine::Touch* touch) const;

  void setSingle(bool single) { single_ = single; }
  void setAlways(bool always) { always_ = always; }

 protected:
  LayerBase() = default;
  ~LayerBase() override = default;

 private:
  bool opened_ = false;
  bool single_ = true;
  bool always_ = false;
};
