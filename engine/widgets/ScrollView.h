#pragma once
// A window (the view size) onto a larger container node. The content offset
// is the container's position: (0, 0) shows the container's lower-left corner
// at the view's lower-left corner; the lowest offset (minimum container
// offset) is view size − container size × zoom, the highest (maximum) is 0.
// A finger drags the content (after it has moved 7 points), a released drag
// keeps sliding and slows down, and content dragged beyond its ends (with
// bounce on) springs back. Two fingers zoom between the zoom limits. The
// view clips its children by scissor. Main thread only.
//
// The delegate hears: every offset change (did scroll), every zoom change,
// the end of a touch-driven scroll (the finger lifted after a drag) and the
// stop of all motion (a slide, spring-back or animated move came to rest).
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/touch/TouchListener.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView* /*view*/) {}
  virtual void scrollViewDidZoom(ScrollView* /*view*/) {}
  virtual void scrollViewDidEndScroll(ScrollView* /*view*/) {}
  virtual void scrollViewDidStopScrolling(ScrollView* /*view*/) {}
};

class ScrollView : public Layer {
 public:
  // Numbered as layout files and game code give them.
  enum class Direction { None = -1, Horizontal = 0, Vertical = 1, Both = 2 };
  // Points a finger must move before the content follows it.
  static constexpr float kMoveThreshold = 7.0f;

  static ScrollView* create();
  // A null container gets a fresh empty node.
  static ScrollView* create(const Size& viewSize, Node* container = nullptr);

  void setViewSize(const Size& size);
  const Size& getViewSize() const { return viewSize_; }
  // The view rectangle in world space.
  Rect getViewRect() const;
  void setContainer(Node* container);
  Node* getContainer() const { return container_.get(); }
  // The scrolled content's size (the container's content size).
  void setContentSize(const Size& size) override;
  Rect getBoundingBox() const override;

  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }
  void setBounceable(bool bounce) { bounceable_ = bounce; }
  bool isBounceable() const { return bounceable_; }
  void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
  bool isClippingToBounds() const { return clippingToBounds_; }
  // Disabling drops a drag in progress.
  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  // Whether the view swallows the touches it takes (on by default).
  void setSwallowTouches(bool swallow);

  // Offsets. Without bounce the offset is first clamped into the scrollable
  // range; animated moves take 0.15 s.
  void setContentOffset(const Vec2& offset, bool animated = false);
  void setContentOffsetInDuration(const Vec2& offset, float duration);
  Vec2 getContentOffset() const;
  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const;
  // Stops a slide or an animated move in progress.
  void stopAnimatedContentOffset();
  // True while a slide, spring-back or animated move runs (an owner that
  // unschedules the view's callbacks ends it too).
  bool isAnimatingOffset() const;

  // Zoom. The scale is kept between the limits; zooming keeps the point at
  // the view's centre in place.
  void setMinScale(float scale) { minScale_ = scale; }
  void setMaxScale(float scale) { maxScale_ = scale; }
  float getMinScale() const { return minScale_; }
  float getMaxScale() const { return maxScale_; }
  void setZoomScale(float scale);
  void setZoomScale(float scale, bool animated);
  void setZoomScaleInDuration(float scale, float duration);
  float getZoomScale() const;

  void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
  ScrollViewDelegate* getDelegate() const { return delegate_; }

  // True once the current touch has dragged the content.
  bool isTouchMoved() const { return touchMoved_; }
  bool isDragging() const { return dragging_; }
  size_t getTouchCount() const { return touches_.size(); }
  const std::vector<RefPtr<Touch>>& getTouches() const { return touches_; }
  // True when the node and every ancestor are visible.
  bool hasVisibleParents() const;
  bool isNodeVisible(const Node* node) const;

  // Touch handling; subclasses extend these and call them.
  bool onTouchBegan(Touch* touch, TouchEvent* event) override;
  void onTouchMoved(Touch* touch, TouchEvent* event) override;
  void onTouchEnded(Touch* touch, TouchEvent* event) override;
  void onTouchCancelled(Touch* touch, TouchEvent* event) override;

  void addChild(Node* child, int localZOrder, int tag) override;
  using Node::addChild;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void visit(Renderer* renderer) override;
  void onEnter() override;
  void onExit() override;
  bool init() override;
  bool initWithViewSize(const Size& viewSize, Node* container);

 protected:
  ~ScrollView() override;
  // Called after every offset change (the table view lays cells out here).
  virtual void onOffsetChanged();
  void notifyStopped();

 private:
  enum class Motion { None, Slide, Tween, ZoomTween };
  void registerListener();
  void unregisterListener();
  void stepMotion(float dt);
  void startMotion(Motion motion);
  void stopMotion();
  void relocateContainer(bool animated);
  Vec2 clampOffset(const Vec2& offset) const;
  bool isOutOfBounds() const;
  void setOffsetNow(const Vec2& offset);
  void applyZoom(float scale);
  Vec2 touchInView(const Touch* touch) const;
  float touchDistance() const;

  RefPtr<Node> container_;
  RefPtr<TouchListener> listener_;
  std::vector<RefPtr<Touch>> touches_;
  ScrollViewDelegate* delegate_ = nullptr;
  Size viewSize_;
  Direction direction_ = Direction::Both;
  bool bounceable_ = true;
  bool clippingToBounds_ = true;
  bool touchEnabled_ = true;
  bool swallowTouches_ = true;
  bool dragging_ = false;
  bool touchMoved_ = false;
  bool animating_ = false;
  Vec2 touchPoint_;
  Vec2 scrollDistance_;
  float minScale_ = 1.0f;
  float maxScale_ = 1.0f;
  float touchLength_ = 0.0f;
  Motion motion_ = Motion::None;
  Vec2 tweenFrom_;
  Vec2 tweenTo_;
  float tweenFromScale_ = 1.0f;
  float tweenToScale_ = 1.0f;
  float tweenDuration_ = 0.0f;
  float tweenElapsed_ = 0.0f;
};

}  // namespace engine
