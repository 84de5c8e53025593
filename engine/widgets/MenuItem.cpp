/*
 * Stores a tap callback and a pressed flag for a node whose position marks its centre; activate
 * runs the callback if the item is enabled and has one.
 */
#include "engine/widgets/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
  MenuItem* item = new MenuItem();
  if (!item->initWithCallback(std::move(callback))) {
    item->release();
    return nullptr;
  }
  item->autorelease();
  return item;
}

bool MenuItem::initWithCallback(Callback callback) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  callback_ = std::move(callback);
  return true;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may remove the item from its menu and drop the last reference to it.
  RefPtr<MenuItem> keep(this);
  const Callback callback = callback_;  // the callback may replace itself
  callback(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

Rect MenuItem::rect() const {
  const Size size = getContentSize();
  // Position (100, 50), size 40 by 20 and a centred anchor give the rectangle (80, 40, 40, 20);
  // scale and rotation are left out.
  const Vec2 anchor = getAnchorPointInPoints();
  return Rect(getPosition().x - anchor.x, getPosition().y - anchor.y, size.width, size.height);
}

}  // namespace engine
