/*
 * Keeps a tree of reference-counted nodes with sorted child lists, and passes enter, exit, cleanup
 * and drawing down that tree. A parent owns one reference per child, while the link upwards is a
 * raw pointer, cleared on detach or when the parent dies. Timers and actions live in the
 * Director's scheduler and action manager, keyed by node; the running flag decides whether they
 * start paused, and entering or leaving the stage resumes or pauses them. Transforms and displayed
 * colours are computed afresh by walking up the parents, so setters have no cache to refresh.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {
namespace {

// One counter serves all parents, so a child that is removed and added again gets a higher number
// and draws after siblings of equal z.
unsigned long long nextOrderOfArrival = 0;

// Arrival numbers come in as arguments because this free function cannot reach the private field.
bool drawsBefore(const Node* a, const Node* b, unsigned long long arrivalA, unsigned long long arrivalB) {
  return a->getLocalZOrder() != b->getLocalZOrder() ? a->getLocalZOrder() < b->getLocalZOrder() : arrivalA < arrivalB;
}

}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
  // A node that dies while still registered must never be called back.
  scheduler().unscheduleAllForTarget(this);
  actionManager().removeAllActionsFromTarget(this);
  Director::getInstance()->getEventDispatcher()->removeEventListenersForOwner(this);
  TouchDispatcher::forgetNode(this);
  // The parent link is cleared before the release because a child retained elsewhere lives on and
  // would otherwise point at a dead node.
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
  if (userObject_) userObject_->release();
}

bool Node::init() { return true; }

Scheduler& Node::scheduler() { return *Director::getInstance()->getScheduler(); }

ActionManager& Node::actionManager() { return *Director::getInstance()->getActionManager(); }

// --- Tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  addChild(child, localZOrder, child ? child->tag_ : kInvalidTag);
  // The name is set after the child was added, so on a running parent the child's onEnter still
  // sees its old name.
  if (child && child->parent_ == this) child->name_ = name;
}

// The other overloads end up here, so an override of this one sees their calls too. Where asserts
// are compiled out, a null child, the node itself or a child that has a parent is ignored.
void Node::addChild(Node* child, int localZOrder, int tag) {
  assert(child && "addChild of null");
  assert(child != this && "a node cannot be its own child");
  assert(child->parent_ == nullptr && "the child already has a parent");
  if (!child || child == this || child->parent_) return;
  child->retain();
  // Z and arrival must be set before insertChild compares them. onEnter comes last, so the child's
  // hook already finds its parent and its place among the siblings.
  child->localZOrder_ = localZOrder;
  child->tag_ = tag;
  child->parent_ = this;
  child->orderOfArrival_ = nextOrderOfArrival++;
  insertChild(child);
  if (running_) child->onEnter();
}

// Relies on children_ being sorted already. With siblings at z 0, 0, 5, a new child at z 0 has the
// highest arrival number and goes in at index 2, after its equals.
void Node::insertChild(Node* child) {
  const auto position = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
    return drawsBefore(a, b, a->orderOfArrival_, b->orderOfArrival_);
  });
  children_.insert(position, child);
}

void Node::sortChildren() {
  std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    return drawsBefore(a, b, a->orderOfArrival_, b->orderOfArrival_);
  });
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

// The exit hook and cleanup run while parent_ is still set, so they can reach the parent. They may
// also change the child list, which is why the child is searched for only afterwards.
void Node::detachChild(Node* child, bool cleanup) {
  // Keep the child alive through its exit hook and cleanup.
  RefPtr<Node> keep(child);
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // If the hook removed the child itself, that nested call already released the list's reference;
  // a second release would be one too many.
  const auto found = std::find(children_.begin(), children_.end(), child);
  if (found == children_.end()) return;  // an exit hook already removed it
  children_.erase(found);
  child->parent_ = nullptr;
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Goes from the last drawn child to the first and rereads the list each round, so a hook that
// removes siblings leaves no stale iterator behind.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
  while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::setLocalZOrder(int localZOrder) {
  if (localZOrder_ == localZOrder) return;
  localZOrder_ = localZOrder;
  // Arrival numbers stay as they were. If A, B and C share z 0 and B moves to 1, the order is A,
  // C, B; moving B back to 0 restores A, B, C.
  if (parent_) parent_->sortChildren();
}

// --- Geometry and look ---

void Node::setPosition(const Vec2& position) { position_ = position; }
void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }
void Node::setContentSize(const Size& size) { contentSize_ = size; }
void Node::setScaleX(float scaleX) { scaleX_ = scaleX; }
void Node::setScaleY(float scaleY) { scaleY_ = scaleY; }

void Node::setScale(float scale) { setScale(scale, scale); }

// Goes through the two virtual setters, so a subclass overriding them also sees uniform scaling.
void Node::setScale(float scaleX, float scaleY) {
  setScaleX(scaleX);
  setScaleY(scaleY);
}

void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setSkewX(float degrees) { skewX_ = degrees; }
void Node::setSkewY(float degrees) { skewY_ = degrees; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }

Vec2 Node::getAnchorPointInPoints() const {
  if (ignoreAnchorPointForPosition_) return Vec2();
  return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setVisible(bool visible) { visible_ = visible; }
void Node::setOpacity(uint8_t opacity) { opacity_ = opacity; }
void Node::setColor(const Color3B& color) { color_ = color; }

// The parent's flag decides, not this node's own, and the recursion stops at the first ancestor
// that does not cascade. The product is an int and the division truncates: 128 under a parent
// showing 128 gives 16384 / 255 = 64.
uint8_t Node::getDisplayedOpacity() const {
  if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
  return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const {
  if (!parent_ || !parent_->cascadeColor_) return color_;
  const Color3B inherited = parent_->getDisplayedColor();
  return Color3B(static_cast<uint8_t>(color_.r * inherited.r / 255), static_cast<uint8_t>(color_.g * inherited.g / 255),
                 static_cast<uint8_t>(color_.b * inherited.b / 255));
}

// --- Transforms ---

AffineTransform Node::getNodeToParentTransform() const {
  // position * rotation * skew * scale * (-anchor): scale, skew and rotation
  // pivot about the anchor, which the position places.
  const Vec2 anchor = getAnchorPointInPoints();
  AffineTransform skew;
  // The tangent grows without bound as an angle nears 90 degrees; at 45 degrees the factor is 1.
  if (skewX_ != 0.0f || skewY_ != 0.0f) {
    const float degreesToRadians = 3.14159265358979f / 180.0f;
    skew.c = std::tan(skewX_ * degreesToRadians);
    skew.b = std::tan(skewY_ * degreesToRadians);
  }
  // The rightmost factor acts first. With size 100 x 50, anchor (0.5, 0.5), scale 2 and position
  // (200, 100), the corner (0, 0) moves to (-50, -25), scales to (-100, -50) and lands at (100,
  // 50).
  return AffineTransform::translation(position_.x, position_.y) * AffineTransform::rotationClockwise(rotation_) *
         skew * AffineTransform::scaling(scaleX_, scaleY_) * AffineTransform::translation(-anchor.x, -anchor.y);
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform transform = getNodeToParentTransform();
  for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
    // Each ancestor multiplies from the left, since its transform must act after those of the
    // nodes below it.
    transform = ancestor->getNodeToParentTransform() * transform;
  }
  return transform;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

// With size 100 x 50 and anchor (0.5, 0.5), the node point (70, 30) becomes (20, 5).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- Stage ---

void Node::onEnter() {
  // Set before the children are entered, so a child that a hook adds here is entered by addChild
  // at once; the running_ test below then keeps it from entering twice.
  running_ = true;
  resume();
  // Hooks may add or remove children, so the loop walks a retained copy and skips those that have
  // left this parent meanwhile.
  const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
  for (const RefPtr<Node>& child : children) {
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
}

void Node::onExit() {
  pause();
  // Cleared before the children's hooks run, so a child added here during the exit is not entered.
  running_ = false;
  const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
  for (const RefPtr<Node>& child : children) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  // Unlike the enter and exit walks, this one tests neither parent nor running state: children in
  // the copy are cleaned up even when off stage.
  const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
  for (const RefPtr<Node>& child : children) child->cleanup();
}

// --- Drawing ---

void Node::visit(Renderer* renderer) {
  if (!visible_) return;
  size_t index = 0;
  // The list is sorted by z, so this loop ends at the first child with z 0 or more. For -2, -1, 0,
  // 3 it visits two children, then the node draws itself, then the second loop visits the rest.
  for (; index < children_.size() && children_[index]->localZOrder_ < 0; ++index) children_[index]->visit(renderer);
  draw(renderer);
  for (; index < children_.size(); ++index) children_[index]->visit(renderer);
}

void Node::draw(Renderer* /*renderer*/) {}

// --- Scheduling ---

void Node::scheduleUpdateWithPriority(int priority) {
  // The lambda holds a plain pointer to this node and no reference, so the timer does not keep the
  // node alive; the destructor unschedules it.
  scheduler().scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::update(float /*dt*/) {}

void Node::schedule(Scheduler::Callback callback, float interval, const std::string& key) {
  scheduler().schedule(std::move(callback), this, interval, Scheduler::kRepeatForever, 0.0f, !running_, key);
}

void Node::schedule(Scheduler::Callback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  scheduler().schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key) {
  // A repeat count of 0 means a single call, after the delay.
  scheduler().schedule(std::move(callback), this, 0.0f, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

void Node::pause() {
  scheduler().pauseTarget(this);
  actionManager().pauseTarget(this);
}

void Node::resume() {
  scheduler().resumeTarget(this);
  actionManager().resumeTarget(this);
}

// --- Actions ---

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  // Off stage the action is added paused; onEnter resumes it.
  actionManager().addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actionManager().removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actionManager().getNumberOfRunningActionsInTarget(this); }

// --- User object ---

void Node::setUserObject(Object* object) {
  // Retaining first matters when the same object is set again: releasing its last reference first
  // would destroy it.
  if (object) object->retain();
  if (userObject_) userObject_->release();
  userObject_ = object;
}

}  // namespace engine
