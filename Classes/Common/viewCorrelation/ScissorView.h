#pragma once
// The clipping rectangle of a screen. Around each drawing pass of its view it
// narrows the scissor to the view's rectangle: inside an enclosing scissor to
// the intersection of both (a rectangle that does not meet the enclosing one
// leaves that one in force), otherwise to the view's own rectangle; after the
// pass the enclosing state comes back. The rectangle is in window points and
// defaults to the whole window as it was when the view was made.
#include "engine/base/Rect.h"

namespace engine {
class Renderer;
}

class ScissorView {
 public:
  ScissorView();
  virtual ~ScissorView() = default;

  virtual void ScissorView_beforeVisit(engine::Renderer* renderer);
  virtual void ScissorView_afterVisit(engine::Renderer* renderer);
  virtual engine::Rect getViewRect() const { return viewRect_; }
  virtual void setViewRect(const engine::Rect& rect) { viewRect_ = rect; }

 protected:
  engine::Rect viewRect_;
  engine::Rect savedRect_;
  bool restoreSaved_ = false;
  bool clipEnabled_ = true;
  bool scissorWasOn_ = true;
};
