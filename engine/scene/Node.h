#pragma once
// The scene-graph node: a place in the tree (parent, children ordered by local
// z-order and then by arrival), its geometry and look (position, anchor,
// content size, scale, rotation, visibility, opacity, colour), its time on the
// stage (enter/exit hooks, running flag) and its scheduled callbacks and
// actions. A node off the stage keeps its timers and actions paused.
// Removing a child "with cleanup" stops the child's actions and timers (and
// those of its subtree); without cleanup they resume when it enters again.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color3B.h"
#include "engine/base/Object.h"
#include "engine/base/Rect.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/math/AffineTransform.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;

class Node : public Object {
 public:
  static constexpr int kInvalidTag = -1;

  // Construct through `create` (or a subclass's); the destructor is protected
  // because the reference count decides when a node dies.
  Node();
  static Node* create();
  virtual bool init();

  // --- Tree ---
  virtual void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, const std::string& name);
  Node* getParent() const { return parent_; }
  // Children in drawing order: local z-order, then order of arrival.
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  // First child with the tag or name, in drawing order; null when none.
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;

  void removeFromParent();
  virtual void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }

  virtual void setLocalZOrder(int localZOrder);
  int getLocalZOrder() const { return localZOrder_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  // The member name a layout binds this node to ("m_okBtn"); empty when none.
  // Kept beside the node's own name, which screens and tutorials search by.
  void setLayoutMemberName(const std::string& member) { layoutMemberName_ = member; }
  const std::string& getLayoutMemberName() const { return layoutMemberName_; }

  // --- Geometry and look ---
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  // Anchor in fractions of the content size; (0, 0) is the lower-left corner.
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchorPoint_; }
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }

  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  void setScale(float scale);
  void setScale(float scaleX, float scaleY);
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // The uniform scale (the x scale when the two differ).
  float getScale() const { return scaleX_; }
  // Degrees, clockwise.
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }
  // Skew angles in degrees (x skews along x as y grows, y along y as x grows).
  virtual void setSkewX(float degrees);
  virtual void setSkewY(float degrees);
  float getSkewX() const { return skewX_; }
  float getSkewY() const { return skewY_; }
  // When ignored, the anchor plays no part in the transform: the position
  // places the lower-left corner and scale and rotation pivot there.
  virtual void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
  // The anchor in points (zero while it is ignored).
  Vec2 getAnchorPointInPoints() const;
  // Orders drawing (and touch priority) across the whole scene before local z.
  void setGlobalZOrder(float globalZOrder) { globalZOrder_ = globalZOrder; }
  float getGlobalZOrder() const { return globalZOrder_; }

  virtual void setVisible(bool visible);
  bool isVisible() const { return visible_; }
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return opacity_; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return color_; }
  // A cascading node passes its displayed opacity (colour) on to its children:
  // each child is drawn with its own value times the parent's, / 255.
  void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  uint8_t getDisplayedOpacity() const;
  Color3B getDisplayedColor() const;

  // --- Transforms (y up; rotation clockwise about the anchor) ---
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The same with node points measured from the anchor.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  // The content rectangle in the parent's space (axis-aligned bounds).
  virtual Rect getBoundingBox() const;

  // --- Stage ---
  // Called when the node joins (leaves) a running scene; overrides call the base.
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return running_; }
  // Stops this node's actions and timers and those of its children.
  virtual void cleanup();

  // --- Drawing (the frame's visit pass) ---
  // Visits children with negative z, draws itself, then the other children;
  // invisible nodes are skipped with their subtree.
  virtual void visit(Renderer* renderer);
  virtual void draw(Renderer* renderer);

  // --- Scheduling (paused while off stage) ---
  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  // The per-frame update; dt is the scaled time since the previous frame.
  virtual void update(float dt);
  void schedule(Scheduler::Callback callback, float interval, const std::string& key);
  void schedule(Scheduler::Callback callback, float interval, unsigned repeat, float delay, const std::string& key);
  void scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key);
  template <class T>
  void schedule(void (T::*method)(float), float interval = 0.0f, unsigned repeat = Scheduler::kRepeatForever,
                float delay = 0.0f) {
    scheduler().schedule(method, static_cast<T*>(this), interval, repeat, delay, !running_);
  }
  template <class T>
  void scheduleOnce(void (T::*method)(float), float delay) {
    scheduler().schedule(method, static_cast<T*>(this), 0.0f, 0, delay, !running_);
  }
  template <class T>
  void unschedule(void (T::*method)(float)) {
    scheduler().unschedule(method, static_cast<const T*>(this));
  }
  template <class T>
  bool isScheduled(void (T::*method)(float)) const {
    return scheduler().isScheduled(method, static_cast<const T*>(this));
  }
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Pauses (resumes) this node's timers and actions.
  void pause();
  void resume();

  // --- Actions ---
  // Runs the action on this node and returns it; null actions are refused.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // --- User object (one retained reference) ---
  void setUserObject(Object* object);
  Object* getUserObject() const { return userObject_; }

 protected:
  ~Node() override;
  static Scheduler& scheduler();
  static ActionManager& actionManager();

 private:
  void insertChild(Node* child);
  void detachChild(Node* child, bool cleanup);
  void sortChildren();

  Node* parent_ = nullptr;
  std::vector<Node*> children_;  // each holds one reference
  int localZOrder_ = 0;
  unsigned long long orderOfArrival_ = 0;
  int tag_ = kInvalidTag;
  std::string name_;
  std::string layoutMemberName_;

  Vec2 position_;
  Vec2 anchorPoint_;
  Size contentSize_;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  float rotation_ = 0.0f;
  float skewX_ = 0.0f;
  float skewY_ = 0.0f;
  bool ignoreAnchorPointForPosition_ = false;
  float globalZOrder_ = 0.0f;
  bool cascadeOpacity_ = false;
  bool cascadeColor_ = false;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;

  bool running_ = false;
  Object* userObject_ = nullptr;
};

}  // namespace engine
