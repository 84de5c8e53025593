/*
 * Narrows the renderer's scissor before a view draws and puts the earlier state back afterwards.
 * The two calls work as a pair around one pass and share the saved fields, so passes of the same
 * object must not nest.
 */
#include "Common/viewCorrelation/ScissorView.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/render/Renderer.h"

namespace {

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  // The comparisons are strict, so rectangles that merely share an edge do not overlap.
  return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
         b.getMinY() < a.getMaxY();
}

}  // namespace

ScissorView::ScissorView() {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  viewRect_ = engine::Rect(0.0f, 0.0f, window.width, window.height);
}

void ScissorView::ScissorView_beforeVisit(engine::Renderer* renderer) {
  if (!renderer) return;
  scissorWasOn_ = renderer->isScissorEnabled();
  restoreSaved_ = false;
  if (scissorWasOn_) {
    restoreSaved_ = true;
    savedRect_ = renderer->scissorRect();
    if (overlaps(viewRect_, savedRect_)) {
      // The intersection takes the larger of the lower edges and the smaller of the upper ones: a
      // view from 0 to 200 inside a scissor from 150 to 400 gives x = 150 and a width of 50.
      const float x = std::max(viewRect_.getMinX(), savedRect_.getMinX());
      const float y = std::max(viewRect_.getMinY(), savedRect_.getMinY());
      const float right = std::min(viewRect_.getMaxX(), savedRect_.getMaxX());
      const float top = std::min(viewRect_.getMaxY(), savedRect_.getMaxY());
      renderer->setScissorRect(engine::Rect(x, y, right - x, top - y));
    }
  } else {
    renderer->setScissorRect(viewRect_);
  }
  // With `clipEnabled_` false this also switches off an enclosing scissor for the pass.
  renderer->setScissorEnabled(clipEnabled_);
}

void ScissorView::ScissorView_afterVisit(engine::Renderer* renderer) {
  if (!renderer) return;
  if (restoreSaved_) renderer->setScissorRect(savedRect_);
  renderer->setScissorEnabled(scissorWasOn_);
}
