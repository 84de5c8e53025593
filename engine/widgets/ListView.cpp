/*
 * Keeps the order of the items in items_ while the same nodes are children of the scroll view's
 * container, and places them by setting their positions. Edits to the list, its margin or its
 * gravity go through requestDoLayout, which folds several requests into one; doLayout then
 * measures the items, resizes the container and places them. An item that changes its own size
 * triggers nothing here, so call requestDoLayout after such a change.
 */
#include "engine/widgets/ListView.h"

#include <algorithm>

namespace engine {
namespace {

constexpr const char* kLayoutKey = "engine.ListView.layout";

}  // namespace

ListView* ListView::create() { return create(Size(200, 200)); }

ListView* ListView::create(const Size& viewSize) {
  ListView* list = new ListView();
  if (!list->initWithViewSize(viewSize)) {
    list->release();
    return nullptr;
  }
  list->autorelease();
  return list;
}

bool ListView::initWithViewSize(const Size& viewSize) {
  if (!ScrollView::initWithViewSize(viewSize, nullptr)) return false;
  // Set before doLayout, which reads the direction to choose the stacking axis.
  setDirection(Direction::Vertical);
  doLayout();
  return true;
}

void ListView::pushBackCustomItem(Node* item) { insertCustomItem(item, static_cast<ssize_t>(items_.size())); }

void ListView::insertCustomItem(Node* item, ssize_t index) {
  if (!item) return;
  // Out-of-range indexes are clamped: with 3 items, -5 inserts at 0 and 9 at 3.
  index = std::min(std::max<ssize_t>(0, index), static_cast<ssize_t>(items_.size()));
  // Stored before it leaves its old parent, so items_ holds a reference while the item has no
  // parent.
  items_.insert(items_.begin() + index, item);
  if (item->getParent()) item->removeFromParentAndCleanup(false);
  addChild(item);
  requestDoLayout();
}

void ListView::removeItem(ssize_t index) {
  if (index < 0 || index >= static_cast<ssize_t>(items_.size())) return;
  // Keeps the node alive between the erase and removeChild.
  RefPtr<Node> item = items_[static_cast<size_t>(index)];
  items_.erase(items_.begin() + index);
  removeChild(item.get(), true);
  requestDoLayout();
}

// On an empty list the index is -1, which removeItem ignores.
void ListView::removeLastItem() { removeItem(static_cast<ssize_t>(items_.size()) - 1); }

void ListView::removeAllItems() {
  // Taken out one by one, so children of the container that are not items stay.
  for (const RefPtr<Node>& item : items_) removeChild(item.get(), true);
  items_.clear();
  requestDoLayout();
}

Node* ListView::getItem(ssize_t index) const {
  if (index < 0 || index >= static_cast<ssize_t>(items_.size())) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

ssize_t ListView::getIndex(const Node* item) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == item) return static_cast<ssize_t>(i);
  }
  return -1;
}

void ListView::setItemsMargin(float margin) {
  margin_ = margin;
  requestDoLayout();
}

void ListView::setGravity(Gravity gravity) {
  gravity_ = gravity;
  requestDoLayout();
}

void ListView::requestDoLayout() {
  if (layoutPending_) return;
  layoutPending_ = true;
  scheduleOnce([this](float) { doLayout(); }, 0.0f, kLayoutKey);
}

void ListView::doLayout() {
  // A direct call takes over a pending request, so the same layout does not run again on the next
  // step.
  if (layoutPending_) {
    layoutPending_ = false;
    unschedule(kLayoutKey);
  }
  // Directions Both and None are stacked like Vertical.
  const bool vertical = getDirection() != Direction::Horizontal;
  const Size view = getViewSize();
  float total = 0.0f;
  for (size_t i = 0; i < items_.size(); ++i) {
    const Rect box = items_[i]->getBoundingBox();
    total += vertical ? box.size.height : box.size.width;
    if (i + 1 < items_.size()) total += margin_;
  }
  // With a view 200 high and three items of 100 with margin 10, total is 320, so the content is
  // 320 high and the boxes start at y 220, 110 and 0.
  const Size content = vertical ? Size(view.width, std::max(total, view.height))
                                : Size(std::max(total, view.width), view.height);
  // Read before setContentSize, because the start of a vertical list (view height minus content
  // height) moves when the content grows.
  const bool wasAtStart = getContentOffset() == (vertical ? Vec2(0, minContainerOffset().y) : Vec2());
  setContentSize(content);

  // Place each item's bounding box; the difference between the box and the
  // position is the anchor's share, which stays as it is.
  float along = vertical ? content.height : 0.0f;
  for (const RefPtr<Node>& item : items_) {
    const Rect box = item->getBoundingBox();
    const Vec2 shift = item->getPosition() - box.origin;
    float across = 0.0f;
    const float room = vertical ? content.width - box.size.width : content.height - box.size.height;
    if (gravity_ == Gravity::Center) across = room / 2.0f;
    if (gravity_ == Gravity::End) across = room;
    if (vertical) {
      along -= box.size.height;
      // Start is the left of a vertical list; End the right.
      item->setPosition(Vec2(across, along) + shift);
      along -= margin_;
    } else {
      // Start is the top of a horizontal list.
      item->setPosition(Vec2(along, content.height - box.size.height - across) + shift);
      along += box.size.width + margin_;
    }
  }
  // A list resting at its start stays there after growing (offset -120 for 320 points in a 200
  // point view); one scrolled elsewhere is not sent back to the start.
  if (wasAtStart || items_.empty()) jumpToTop();
}

void ListView::jumpToTop() {
  if (getDirection() == Direction::Horizontal) {
    setContentOffset(Vec2(0, 0));
  } else {
    setContentOffset(Vec2(0, minContainerOffset().y));
  }
}

void ListView::jumpToBottom() {
  if (getDirection() == Direction::Horizontal) {
    setContentOffset(Vec2(minContainerOffset().x, 0));
  } else {
    setContentOffset(Vec2(0, 0));
  }
}

}  // namespace engine
