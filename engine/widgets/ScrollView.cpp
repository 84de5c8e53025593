/*
 * Scrolls by moving one container node inside a fixed view: the container's position is the
 * content offset, and its scale is the zoom. Children added to the view are passed on to the
 * container. One finger drags and two pinch; a released drag goes on as a slide, and a tween
 * brings the content back when it lies out of bounds. Slides and tweens share one scheduled step,
 * stepMotion, with motion_ telling which is running. Scrolling goes through setOffsetNow and
 * zooming through applyZoom, and both report to the delegate.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/clipping/ClippingRectangleNode.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {
namespace {

constexpr const char* kMotionKey = "engine.ScrollView.motion";
constexpr float kAnimatedMoveDuration = 0.15f;
// A slide loses this share of its speed every 1/60 s and stops below 1 point.
constexpr float kSlideKeep = 0.95f;
constexpr float kSlideStopDistance = 1.0f;
constexpr float kSlideFrame = 1.0f / 60.0f;

// The bounds may come in either order. Content 120 wide in a view 200 wide has a minimum offset of
// 80 and a maximum of 0, so the swap lets it rest anywhere from 0 to 80.
float clampValue(float value, float low, float high) {
  if (low > high) std::swap(low, high);
  return std::min(std::max(value, low), high);
}

float length(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

ScrollView* ScrollView::create() { return create(Size(200, 200), nullptr); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
  ScrollView* view = new ScrollView();
  if (!view->initWithViewSize(viewSize, container)) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

// The listener's lambdas hold a bare pointer to this view, so it must be gone before the view is.
ScrollView::~ScrollView() { unregisterListener(); }

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
  if (!Layer::init()) return false;
  // Calls the Node version, as the override would also resize a container.
  Node::setContentSize(Size());
  // Set before setContainer, which hands viewSize_ on to setViewSize.
  viewSize_ = viewSize;
  setContainer(container ? container : Node::create());
  return true;
}

void ScrollView::setViewSize(const Size& size) {
  viewSize_ = size;
  onOffsetChanged();
}

Rect ScrollView::getViewRect() const {
  return getNodeToWorldTransform().apply(Rect(0, 0, viewSize_.width, viewSize_.height));
}

void ScrollView::setContainer(Node* container) {
  if (!container || container == container_.get()) return;
  // The Node versions of removeChild and addChild act on the view itself; the container is its
  // direct child, not part of the content.
  if (container_) Node::removeChild(container_.get(), true);
  container_ = container;
  // With the anchor at its lower left corner, the container's position is the content's corner,
  // which the offset limits and the zoom rely on.
  container->setIgnoreAnchorPointForPosition(false);
  container->setAnchorPoint(Vec2(0, 0));
  Node::addChild(container, 0, container->getTag());
  setViewSize(viewSize_);
}

void ScrollView::setContentSize(const Size& size) {
  Node::setContentSize(size);
  // May run before there is a container; then the size is kept on the view alone.
  if (container_) {
    container_->setContentSize(size);
    onOffsetChanged();
  }
}

Rect ScrollView::getBoundingBox() const {
  // Uses the view size, because the node's own content size is that of the scrolled content.
  return getNodeToParentTransform().apply(Rect(0, 0, viewSize_.width, viewSize_.height));
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
  // The container itself, and children added before it exists, go directly under the view.
  if (!container_ || child == container_.get()) {
    Node::addChild(child, localZOrder, tag);
  } else {
    container_->addChild(child, localZOrder, tag);
  }
}

void ScrollView::removeChild(Node* child, bool cleanup) {
  if (container_ && child && child->getParent() == container_.get()) {
    container_->removeChild(child, cleanup);
  } else {
    Node::removeChild(child, cleanup);
  }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
  // Empties the container but leaves it in place, so the view can go on taking children.
  if (container_) container_->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::setTouchEnabled(bool enabled) {
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  if (!enabled) {
    // Drop a drag in progress: the listener lets go of its touches.
    unregisterListener();
    touches_.clear();
    dragging_ = false;
    touchMoved_ = false;
  } else if (isRunning()) {
    registerListener();
  }
}

void ScrollView::setSwallowTouches(bool swallow) {
  swallowTouches_ = swallow;
  if (listener_) listener_->setSwallowTouches(swallow);
}

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

Vec2 ScrollView::minContainerOffset() const {
  if (!container_) return Vec2();
  const Size content = container_->getContentSize();
  // A view 200 wide over content 500 wide gives -300 at scale 1 and -800 at scale 2. The result is
  // positive when the scaled content is smaller than the view.
  return Vec2(viewSize_.width - content.width * container_->getScaleX(),
              viewSize_.height - content.height * container_->getScaleY());
}

Vec2 ScrollView::maxContainerOffset() const { return Vec2(0, 0); }

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
  const Vec2 low = minContainerOffset();
  const Vec2 high = maxContainerOffset();
  return Vec2(clampValue(offset.x, low.x, high.x), clampValue(offset.y, low.y, high.y));
}

bool ScrollView::isOutOfBounds() const { return !(clampOffset(getContentOffset()) == getContentOffset()); }

// Neither clamps nor stops a motion: callers clamp where needed, and stepMotion uses it while its
// own motion runs.
void ScrollView::setOffsetNow(const Vec2& offset) {
  if (!container_) return;
  container_->setPosition(offset);
  onOffsetChanged();
  if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::onOffsetChanged() {}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
  // A bounceable view accepts a target beyond the limits and is not pulled back here.
  const Vec2 target = bounceable_ ? offset : clampOffset(offset);
  if (animated) {
    setContentOffsetInDuration(target, kAnimatedMoveDuration);
    return;
  }
  // Otherwise a running slide or tween would move the content away again on its next step.
  stopMotion();
  setOffsetNow(target);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
  stopMotion();
  // Besides jumping at once, this keeps a zero duration out of the division in stepMotion.
  if (duration <= 0.0f) {
    setOffsetNow(offset);
    notifyStopped();
    return;
  }
  tweenFrom_ = getContentOffset();
  tweenTo_ = offset;
  tweenDuration_ = duration;
  tweenElapsed_ = 0.0f;
  startMotion(Motion::Tween);
}

// Ends a slide or a zoom tween as well, leaves the content where it is and sends no stop notice.
void ScrollView::stopAnimatedContentOffset() { stopMotion(); }

// Also true during a slide or a zoom tween, since startMotion sets the flag for each motion.
bool ScrollView::isAnimatingOffset() const { return animating_ && isScheduled(kMotionKey); }

float ScrollView::getZoomScale() const { return container_ ? container_->getScaleX() : 1.0f; }

void ScrollView::applyZoom(float scale) {
  if (!container_) return;
  scale = clampValue(scale, minScale_, maxScale_);
  // At a zoom limit, further pinching ends here without calling the delegate.
  if (container_->getScaleX() == scale) return;
  // Keep the content point under the view's centre where it is.
  const Vec2 centre(viewSize_.width / 2.0f, viewSize_.height / 2.0f);
  // One axis, view 200, offset -100, scale 1: the centre 100 shows content point 200. At scale 2
  // that point lands at -100 + 400 = 300, which is 200 too far, so the offset becomes -300 and the
  // point is back at 100.
  const Vec2 before = container_->convertToNodeSpace(convertToWorldSpace(centre));
  container_->setScale(scale);
  const Vec2 after = convertToNodeSpace(container_->convertToWorldSpace(before));
  const Vec2 offset = getContentOffset() - (after - centre);
  // Set directly instead of through setOffsetNow, so that the delegate hears of the zoom before
  // the scroll.
  container_->setPosition(offset);
  onOffsetChanged();
  if (delegate_) {
    delegate_->scrollViewDidZoom(this);
    delegate_->scrollViewDidScroll(this);
  }
}

void ScrollView::setZoomScale(float scale) { setZoomScale(scale, false); }

void ScrollView::setZoomScale(float scale, bool animated) {
  if (animated) {
    setZoomScaleInDuration(scale, kAnimatedMoveDuration);
    return;
  }
  stopMotion();
  applyZoom(scale);
}

void ScrollView::setZoomScaleInDuration(float scale, float duration) {
  stopMotion();
  if (duration <= 0.0f) {
    applyZoom(scale);
    return;
  }
  tweenFromScale_ = getZoomScale();
  // Clamped up front so the tween spreads over its full duration. Going from 1 to 10 with a
  // maximum of 2 would otherwise reach 2 early and then stand still.
  tweenToScale_ = clampValue(scale, minScale_, maxScale_);
  tweenDuration_ = duration;
  tweenElapsed_ = 0.0f;
  startMotion(Motion::ZoomTween);
}

void ScrollView::startMotion(Motion motion) {
  motion_ = motion;
  animating_ = true;
  schedule([this](float dt) { stepMotion(dt); }, 0.0f, kMotionKey);
}

// Sends no notice; callers that end a movement call notifyStopped themselves.
void ScrollView::stopMotion() {
  if (motion_ == Motion::None) return;
  motion_ = Motion::None;
  animating_ = false;
  unschedule(kMotionKey);
}

void ScrollView::notifyStopped() {
  if (delegate_) delegate_->scrollViewDidStopScrolling(this);
}

void ScrollView::stepMotion(float dt) {
  switch (motion_) {
    case Motion::None:
      return;
    case Motion::Tween:
    case Motion::ZoomTween: {
      tweenElapsed_ += dt;
      // Capped so a late step does not overshoot: with a duration of 0.15 and steps of 0.1, t is
      // 0.67 and then 1.
      const float t = std::min(1.0f, tweenElapsed_ / tweenDuration_);
      if (motion_ == Motion::Tween) {
        setOffsetNow(tweenFrom_ + (tweenTo_ - tweenFrom_) * t);
      } else {
        applyZoom(tweenFromScale_ + (tweenToScale_ - tweenFromScale_) * t);
      }
      if (t >= 1.0f) {
        // Stopped before the notice, so a motion that the delegate starts in its callback is not
        // cancelled here.
        stopMotion();
        notifyStopped();
      }
      return;
    }
    case Motion::Slide: {
      if (dragging_) {
        stopMotion();
        return;
      }
      // Scale the per-frame slow-down to the real step so the slide covers the
      // same distance at any frame rate.
      const float keep = std::pow(kSlideKeep, dt / kSlideFrame);
      // scrollDistance_ counts as points per 1/60 s. At 10 points and a step of 1/30 s, frames is
      // 2 and keep is 0.9025, so the content moves 20 points and 9.025 remain.
      const float frames = dt / kSlideFrame;
      const Vec2 previous = getContentOffset();
      Vec2 next = previous + scrollDistance_ * frames;
      scrollDistance_ = scrollDistance_ * keep;
      if (!bounceable_) next = clampOffset(next);
      setOffsetNow(next);
      const bool beyond = isOutOfBounds();
      // Without bouncing, the clamp holds the content at the edge; this ends the slide there
      // instead of letting it run until the speed fades.
      const bool stuck = next == previous;
      // At steps of 1/60 s, a release at 10 points stops after 45 steps if no edge comes first.
      if (length(scrollDistance_) <= kSlideStopDistance || beyond || stuck) {
        stopMotion();
        // The tween back sends the stop notice when it finishes, so none is sent here.
        if (beyond) {
          relocateContainer(true);
        } else {
          notifyStopped();
        }
      }
      return;
    }
  }
}

// Brings the content back within its limits. The stop notice comes at once when there is nothing
// to correct or no animation, otherwise at the end of the tween.
void ScrollView::relocateContainer(bool animated) {
  const Vec2 target = clampOffset(getContentOffset());
  if (target == getContentOffset()) {
    notifyStopped();
    return;
  }
  if (animated) {
    setContentOffsetInDuration(target, kAnimatedMoveDuration);
  } else {
    setOffsetNow(target);
    notifyStopped();
  }
}

bool ScrollView::isNodeVisible(const Node* node) const {
  for (const Node* current = node; current; current = current->getParent()) {
    if (!current->isVisible()) return false;
  }
  return true;
}

// Starts at the parent; a view without a parent counts as having visible ones.
bool ScrollView::hasVisibleParents() const { return isNodeVisible(getParent()); }

// Measured in the view's space, which does not move with the container, so scrolling does not
// disturb the distances between touch points.
Vec2 ScrollView::touchInView(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

float ScrollView::touchDistance() const {
  if (touches_.size() < 2) return 0.0f;
  return length(touchInView(touches_[0].get()) - touchInView(touches_[1].get()));
}

bool ScrollView::onTouchBegan(Touch* touch, TouchEvent* /*event*/) {
  if (!isVisible() || !hasVisibleParents() || !touchEnabled_) return false;
  // A third finger is refused, and so is a second one once a drag has passed the threshold, so a
  // drag never turns into a pinch.
  if (touches_.size() >= 2 || touchMoved_) return false;
  if (!getViewRect().containsPoint(touch->getLocation())) return false;
  touches_.push_back(touch);
  if (touches_.size() == 1) {
    touchPoint_ = touchInView(touch);
    touchMoved_ = false;
    dragging_ = true;
    scrollDistance_ = Vec2();
    touchLength_ = 0.0f;
    // A finger put down catches a running slide or tween.
    stopMotion();
  } else {
    touchPoint_ = (touchInView(touches_[0].get()) + touchInView(touches_[1].get())) * 0.5f;
    touchLength_ = touchDistance();
    // Turns dragging off for the rest of the gesture: if one finger of a pinch lifts, the other
    // does not start to scroll.
    dragging_ = false;
  }
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, TouchEvent* /*event*/) {
  if (!isVisible()) return;
  if (std::find(touches_.begin(), touches_.end(), touch) == touches_.end()) return;
  if (touches_.size() == 1 && dragging_) {
    const Vec2 newPoint = touchInView(touch);
    Vec2 moveDistance = newPoint - touchPoint_;
    if (!touchMoved_) {
      // Small movements leave touchMoved_ false, so lifting the finger then counts as no drag and
      // sends no notices.
      if (length(moveDistance) < kMoveThreshold) return;
      // The threshold is not part of the drag.
      moveDistance = Vec2();
    }
    // Updated even when the finger is outside the view, so the content does not jump when it comes
    // back in.
    touchPoint_ = newPoint;
    touchMoved_ = true;
    if (!getViewRect().containsPoint(touch->getLocation())) return;
    switch (direction_) {
      case Direction::Vertical:
        moveDistance.x = 0.0f;
        break;
      case Direction::Horizontal:
        moveDistance.y = 0.0f;
        break;
      case Direction::None:
        moveDistance = Vec2();
        break;
      case Direction::Both:
        break;
    }
    // The last move after the axis lock; on release it becomes the starting speed of the slide.
    scrollDistance_ = moveDistance;
    Vec2 next = getContentOffset() + moveDistance;
    if (!bounceable_) next = clampOffset(next);
    setOffsetNow(next);
  } else if (touches_.size() == 2 && !dragging_) {
    const float distance = touchDistance();
    // Fingers going from 100 to 150 points apart multiply the zoom by 1.5. touchLength_ is renewed
    // on each move, so the ratios build on one another; the check avoids dividing by zero.
    if (touchLength_ > 0.0f) applyZoom(getZoomScale() * distance / touchLength_);
    touchLength_ = distance;
  }
}

void ScrollView::onTouchEnded(Touch* touch, TouchEvent* /*event*/) {
  const auto found = std::find(touches_.begin(), touches_.end(), touch);
  if (found == touches_.end()) return;
  // Worked out before the erase and the resets below, which wipe out what it reads.
  const bool wasDrag = touches_.size() == 1 && touchMoved_;
  touches_.erase(found);
  if (!touches_.empty()) return;
  dragging_ = false;
  touchMoved_ = false;
  if (!wasDrag) return;
  if (delegate_) delegate_->scrollViewDidEndScroll(this);
  if (length(scrollDistance_) > 0.0f || isOutOfBounds()) {
    if (length(scrollDistance_) > 0.0f) {
      startMotion(Motion::Slide);
    } else {
      // Reached when the last move was zero, such as a sideways move in a vertical view, while the
      // content is out of bounds.
      relocateContainer(true);
    }
  } else {
    notifyStopped();
  }
}

void ScrollView::onTouchCancelled(Touch* touch, TouchEvent* /*event*/) {
  const auto found = std::find(touches_.begin(), touches_.end(), touch);
  if (found == touches_.end()) return;
  touches_.erase(found);
  if (!touches_.empty()) return;
  // No finger count is needed: touchMoved_ is set by one-finger drags alone.
  const bool wasDrag = touchMoved_;
  dragging_ = false;
  touchMoved_ = false;
  // A cancelled drag gets no slide and no end-of-scroll call: the content snaps back within its
  // limits and the stop notice follows.
  if (wasDrag) relocateContainer(false);
}

void ScrollView::registerListener() {
  // The listener exists just while it is registered, so having one means there is nothing to do.
  if (listener_ || !touchEnabled_) return;
  listener_ = TouchListener::create();
  listener_->setSwallowTouches(swallowTouches_);
  listener_->onTouchBegan = [this](Touch* touch, TouchEvent* event) { return onTouchBegan(touch, event); };
  listener_->onTouchMoved = [this](Touch* touch, TouchEvent* event) { onTouchMoved(touch, event); };
  listener_->onTouchEnded = [this](Touch* touch, TouchEvent* event) { onTouchEnded(touch, event); };
  listener_->onTouchCancelled = [this](Touch* touch, TouchEvent* event) { onTouchCancelled(touch, event); };
  TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener_.get(), this);
}

void ScrollView::unregisterListener() {
  if (!listener_) return;
  RefPtr<TouchListener> listener = listener_;
  listener_.reset();
  // Keeps a cancel sent during removal from reaching the view, which may be in its destructor;
  // callers clear the touch state themselves.
  listener->onTouchCancelled = nullptr;
  TouchDispatcher::getInstance().removeListener(listener.get());
}

void ScrollView::onEnter() {
  Layer::onEnter();
  registerListener();
}

void ScrollView::onExit() {
  unregisterListener();
  touches_.clear();
  dragging_ = false;
  touchMoved_ = false;
  Layer::onExit();
}

void ScrollView::visit(Renderer* renderer) {
  if (!isVisible()) return;
  if (!clippingToBounds_) {
    Node::visit(renderer);
    return;
  }
  // The clip rectangle is in world space, and the view's children are drawn inside the callback.
  ClippingRectangleNode::visitClipped(renderer, getViewRect(), [this, renderer] { Node::visit(renderer); });
}

}  // namespace engine
