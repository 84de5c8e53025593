#pragma once
// A scroll view that stacks its items one after another with a margin
// between them: vertical lists from the top down, horizontal ones from the
// left. The container grows to hold the items (and is at least the view's
// size); items keep their own anchor points. Changes are laid out on the next
// frame step, or at once by `doLayout`.
#include <sys/types.h>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/widgets/ScrollView.h"

namespace engine {

class ListView : public ScrollView {
 public:
  // Across the scroll axis: where items sit in the list's width (height).
  enum class Gravity { Start, Center, End };

  static ListView* create();
  static ListView* create(const Size& viewSize);

  void pushBackCustomItem(Node* item);
  void insertCustomItem(Node* item, ssize_t index);
  void removeItem(ssize_t index);
  void removeLastItem();
  void removeAllItems();
  // Null outside the list.
  Node* getItem(ssize_t index) const;
  const std::vector<RefPtr<Node>>& getItems() const { return items_; }
  ssize_t getIndex(const Node* item) const;

  void setItemsMargin(float margin);
  float getItemsMargin() const { return margin_; }
  void setGravity(Gravity gravity);
  Gravity getGravity() const { return gravity_; }
  void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
  bool isScrollBarEnabled() const { return scrollBarEnabled_; }

  // Lays the items out now (a pending layout from the next frame is dropped).
  void doLayout();
  void requestDoLayout();
  // Scrolls to the first (last) item.
  void jumpToTop();
  void jumpToBottom();

  bool initWithViewSize(const Size& viewSize);

 private:
  std::vector<RefPtr<Node>> items_;
  float margin_ = 0.0f;
  Gravity gravity_ = Gravity::Center;
  bool scrollBarEnabled_ = true;
  bool layoutPending_ = false;
};

}  // namespace engine
