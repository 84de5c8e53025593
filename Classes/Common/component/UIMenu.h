#pragma once
// The menu of the battle screens: the engine menu with a larger hit area for
// small items (each at least `minSize` wide and high, centred on the item),
// the nearest item winning where hit areas overlap (the earlier child on a
// tie), a finger that slides more than 15 points becoming a drag that the
// tracked item handles (when moves are not left to the engine menu), and a
// long press that is not a tap. The item pressed when a touch began hears
// the touch's end or cancel.
#include "Common/component/MenuItemBase.h"
#include "engine/base/RefPtr.h"
#include "engine/widgets/Menu.h"

namespace engine {
class ScrollView;
}

class UIMenu : public engine::Menu {
 public:
  static constexpr float kDefaultMinSize = 80.0f;
  static constexpr float kDragDistance = 15.0f;

  static UIMenu* create();

  // 0 or less turns the enlargement off.
  void setMinSize(float size) { minSize_ = size; }
  float getMinSize() const { return minSize_; }
  // False turns drag detection on.
  void setEnableTouchWhenMoving(bool enable) { enableTouchWhenMoving_ = enable; }
  bool isDragged() const { return dragged_; }
  // A menu inside a scroll view takes only touches inside the view's visible
  // rectangle. With `apply`, a menu in a view also detects drags and lets
  // touches through (so the view can scroll); a null view undoes both.
  void setIsTouchInsideScrollView(engine::ScrollView* view, bool apply);
  engine::ScrollView* getClipView() const { return clipView_; }

  bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;

 protected:
  engine::MenuItem* getItemForTouch(engine::Touch* touch) override;

 private:
  engine::RefPtr<MenuItemBase> trackedItem_;
  float minSize_ = kDefaultMinSize;
  engine::ScrollView* clipView_ = nullptr;  // not owned; an ancestor of the menu
  bool enableTouchWhenMoving_ = true;
  bool dragged_ = false;
};
