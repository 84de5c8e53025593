/*
 * Extends the engine menu with enlarged hit areas, clipping to a scroll view, and drags and long
 * presses that do not count as taps. onTouchBegan filters the touch, lets the engine menu choose
 * through getItemForTouch and remembers the pressed item. Moves may turn the touch into a drag,
 * which lasts until the end or cancel clears it. The later handlers act only in the tracking
 * state, so a touch held merely for hitting the menu's own area does nothing more.
 */
#include "Common/component/UIMenu.h"

#include <cmath>

#include "engine/touch/Touch.h"
#include "engine/widgets/ScrollView.h"

UIMenu* UIMenu::create() {
  UIMenu* menu = new UIMenu();
  if (!menu->initWithArray({})) {
    menu->release();
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

void UIMenu::setIsTouchInsideScrollView(engine::ScrollView* view, bool apply) {
  clipView_ = view;
  // Without apply only the clipping view changes; the drag and swallow settings stay as they were.
  if (!apply) return;
  enableTouchWhenMoving_ = view == nullptr;
  setSwallowTouches(view == nullptr);
}

engine::MenuItem* UIMenu::getItemForTouch(engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  engine::MenuItem* best = nullptr;
  float bestDistance = 0.0f;
  for (engine::Node* child : getChildren()) {
    auto* item = dynamic_cast<engine::MenuItem*>(child);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    // Both corners are taken in world space, so the minimum size is compared with the item after
    // its parents' scaling: an item 100 wide at scale 0.5 counts as 50.
    const engine::Vec2 origin = item->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Size size = item->getContentSize();
    const engine::Vec2 corner = item->convertToWorldSpace(engine::Vec2(size.width, size.height));
    engine::Rect area(origin.x, origin.y, corner.x - origin.x, corner.y - origin.y);
    if (minSize_ > 0.0f) {
      if (area.size.width < minSize_) {
        // Widened equally on both sides: with a minimum of 80, an item from x 100 to 140 becomes
        // 80 to 160.
        area.origin.x -= (minSize_ - area.size.width) / 2;
        area.size.width = minSize_;
      }
      if (area.size.height < minSize_) {
        area.origin.y -= (minSize_ - area.size.height) / 2;
        area.size.height = minSize_;
      }
    }
    if (!area.containsPoint(point)) continue;
    const float dx = area.origin.x + area.size.width / 2 - point.x;
    const float dy = area.origin.y + area.size.height / 2 - point.y;
    const float distance = dx * dx + dy * dy;
    if (!best || distance < bestDistance) {
      best = item;
      bestDistance = distance;
    }
  }
  return best;
}

bool UIMenu::onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) {
  if (getState() != State::Waiting || !isVisible() || !isEnabled()) return false;
  if (clipView_ != nullptr) {
    const engine::Vec2 inView = clipView_->convertToNodeSpace(touch->getLocation());
    const engine::Size visible = clipView_->getViewSize();
    if (!engine::Rect(0, 0, visible.width, visible.height).containsPoint(inView)) return false;
  }
  bool insideOwnArea = false;
  const engine::Size own = getContentSize();
  // A menu with zero width or height sets no area limit of its own.
  if (own.width != 0.0f && own.height != 0.0f) {
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!engine::Rect(0, 0, own.width, own.height).containsPoint(local)) return false;
    insideOwnArea = true;
  }
  const bool taken = Menu::onTouchBegan(touch, event);
  if (taken && !trackedItem_) trackedItem_ = dynamic_cast<MenuItemBase*>(getSelectedItem());
  // A touch on the menu's own area stays here even when it hits no item.
  return taken || insideOwnArea;
}

void UIMenu::onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) {
  if (getState() != State::TrackingTouch) return;
  if (!enableTouchWhenMoving_) {
    const engine::Vec2 moved = touch->getLocation() - touch->getStartLocation();
    // Each axis is checked alone, so a move of (12, 12) is no drag but (16, 0) is. The flag stays
    // set even if the finger returns to its start.
    if (std::fabs(moved.x) > kDragDistance || std::fabs(moved.y) > kDragDistance) dragged_ = true;
    if (dragged_ && trackedItem_) trackedItem_->onTouchMoved(touch);
  }
  Menu::onTouchMoved(touch, event);
}

void UIMenu::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  if (getState() != State::TrackingTouch) return;
  // Activating an item may run code that drops the last outside reference to this menu, and its
  // members are still used below.
  engine::RefPtr<UIMenu> keep(this);
  engine::RefPtr<engine::MenuItem> item(getSelectedItem());
  if (item) {
    item->unselected();
    const auto* base = dynamic_cast<MenuItemBase*>(item.get());
    // Activation comes before the state returns to waiting, so a touch that begins during it is
    // refused by onTouchBegan.
    if (!dragged_ && !(base && base->isLongPressed())) item->activate();
  }
  setState(State::Waiting);
  setSelectedItem(nullptr);
  dragged_ = false;
  // Taken out of the member before the call, so the menu is already reset when the item hears the
  // end.
  engine::RefPtr<MenuItemBase> tracked = std::move(trackedItem_);
  trackedItem_.reset();
  if (tracked) tracked->onTouchEnded(touch);
}

void UIMenu::onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) {
  if (getState() != State::TrackingTouch) return;
  engine::RefPtr<MenuItemBase> tracked = std::move(trackedItem_);
  trackedItem_.reset();
  if (tracked) tracked->onTouchCancelled(touch);
  dragged_ = false;
  Menu::onTouchCancelled(touch, event);
}
