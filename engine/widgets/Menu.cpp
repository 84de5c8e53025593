/*
 * Turns one touch into the selection and activation of a MenuItem with two states: onTouchBegan
 * goes from Waiting to TrackingTouch, and an end, a cancel or leaving the stage goes back. The
 * listener made by initWithArray forwards touches to the virtual handlers, which find their item
 * through getItemForTouch. onEnter registers that listener and onExit removes it, so the menu
 * takes touches while it is on stage.
 */
#include "engine/widgets/Menu.h"

#include "engine/touch/TouchDispatcher.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  Menu* menu = new Menu();
  if (!menu->initWithArray(items)) {
    menu->release();
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
  if (!Layer::init()) return false;
  // A menu covers no area of its own: only its items take touches.
  setContentSize(Size());
  enabled_ = true;
  // Null entries are skipped but still counted: {a, null, b} gives a z-order 0 and b z-order 2.
  int z = 0;
  for (MenuItem* item : items) {
    if (item) addChild(item, z);
    ++z;
  }
  selectedItem_.reset();
  state_ = State::Waiting;
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  listener_ = TouchListener::create();
  listener_->setSwallowTouches(swallow_);
  listener_->onTouchBegan = [this](Touch* touch, TouchEvent* event) { return onTouchBegan(touch, event); };
  listener_->onTouchMoved = [this](Touch* touch, TouchEvent* event) { onTouchMoved(touch, event); };
  listener_->onTouchEnded = [this](Touch* touch, TouchEvent* event) { onTouchEnded(touch, event); };
  listener_->onTouchCancelled = [this](Touch* touch, TouchEvent* event) { onTouchCancelled(touch, event); };
  return true;
}

void Menu::setSwallowTouches(bool swallow) {
  swallow_ = swallow;
  if (listener_) listener_->setSwallowTouches(swallow);
}

void Menu::registerListener() {
  if (listener_ && !listener_->isRegistered()) {
    TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener_.get(), this);
  }
}

void Menu::onEnter() {
  Layer::onEnter();
  registerListener();
}

void Menu::onExit() {
  if (listener_ && listener_->isRegistered()) TouchDispatcher::getInstance().removeListener(listener_.get());
  // Leaving in mid-touch must reset the state, or onTouchBegan would refuse touches after the menu
  // enters again.
  if (state_ == State::TrackingTouch) {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
    state_ = State::Waiting;
  }
  Layer::onExit();
}

MenuItem* Menu::getItemForTouch(Touch* touch) {
  const std::vector<Node*>& children = getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    MenuItem* item = dynamic_cast<MenuItem*>(*it);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    // Tested in the item's own space, where its area starts at (0, 0), so its position, scale and
    // rotation are already accounted for.
    const Vec2 local = item->convertToNodeSpace(touch->getLocation());
    const Size size = item->getContentSize();
    if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
  }
  return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, TouchEvent* /*event*/) {
  if (state_ != State::Waiting || !isVisible() || !enabled_) return false;
  // A node's visible flag says nothing about its ancestors, so each one is checked up to the root.
  for (const Node* node = getParent(); node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  selectedItem_ = getItemForTouch(touch);
  if (!selectedItem_) return false;
  state_ = State::TrackingTouch;
  selectedItem_->selected();
  return true;
}

void Menu::onTouchMoved(Touch* touch, TouchEvent* /*event*/) {
  if (state_ != State::TrackingTouch) return;
  MenuItem* current = getItemForTouch(touch);
  if (current == selectedItem_.get()) return;
  if (selectedItem_) selectedItem_->unselected();
  // Null when the finger has slid off the items: tracking goes on, sliding back selects again, and
  // lifting there activates nothing.
  selectedItem_ = current;
  if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* /*touch*/, TouchEvent* /*event*/) {
  if (state_ != State::TrackingTouch) return;
  // The callback may drop the last reference to the menu, and state_ is still written after it.
  RefPtr<Menu> keep(this);
  RefPtr<MenuItem> item = selectedItem_;
  if (item) {
    // Unselected first, so the callback sees a released item. The state stays TrackingTouch during
    // activate, so a touch that begins inside the callback is refused.
    item->unselected();
    item->activate();
  }
  state_ = State::Waiting;
}

void Menu::onTouchCancelled(Touch* /*touch*/, TouchEvent* /*event*/) {
  if (state_ != State::TrackingTouch) return;
  RefPtr<Menu> keep(this);
  if (selectedItem_) selectedItem_->unselected();
  state_ = State::Waiting;
}

}  // namespace engine
