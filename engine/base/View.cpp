/*
 * Derives the window size in points from the frame size and an optional design size, recomputing
 * it whenever either is set; the scale is worked out from the result on request.
 */
#include "engine/base/View.h"

namespace engine {

View* View::create(const std::string& name, const Size& frameSize) {
  return createAutoreleased<View>(name, frameSize);
}

bool View::init(const std::string& name, const Size& frameSize) {
  if (frameSize.width < 0.0f || frameSize.height < 0.0f) return false;
  name_ = name;
  frameSize_ = frameSize;
  updateWindowSize();
  return true;
}

void View::setFrameSize(const Size& frameSize) {
  frameSize_ = frameSize;
  updateWindowSize();
}

void View::setDesignResolutionSize(const Size& designSize, ResolutionPolicy policy) {
  designSize_ = designSize;
  policy_ = policy;
  hasDesignSize_ = designSize.width > 0.0f && designSize.height > 0.0f;
  updateWindowSize();
}

void View::updateWindowSize() {
  // A frame side of zero would be a divisor below, so the design size is used unchanged until the
  // frame has an area.
  if (!hasDesignSize_ || frameSize_.width <= 0.0f || frameSize_.height <= 0.0f) {
    windowSize_ = hasDesignSize_ ? designSize_ : frameSize_;
    return;
  }
  // A 1920 x 1080 frame with a 960 x 640 design gives about 1137.8 x 640 under FixedHeight and 960
  // x 540 otherwise.
  if (policy_ == ResolutionPolicy::FixedHeight) {
    windowSize_ = Size(frameSize_.width * designSize_.height / frameSize_.height, designSize_.height);
  } else {
    windowSize_ = Size(designSize_.width, frameSize_.height * designSize_.width / frameSize_.width);
  }
}

float View::getScale() const {
  if (windowSize_.height <= 0.0f) return 1.0f;
  return frameSize_.height / windowSize_.height;
}

}  // namespace engine
