#pragma once
// A button of the battle screens, the item of a UIMenu: a normal and a
// selected sprite swapped while pressed, an optional press animation (shrink
// on press, bounce on release), a long press after one second that keeps the
// release from counting as a tap, a tap sound and flash, the double-tap test
// and three touch hooks that the menu calls while it tracks the item.
#include <cstdint>
#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/widgets/MenuItem.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class MenuItemBase : public engine::MenuItem {
 public:
  using TouchCallback = std::function<void(MenuItemBase* item, engine::Touch* touch)>;

  static constexpr int kLongPressTag = 666;
  static constexpr float kLongPressDelay = 1.0f;
  static constexpr int64_t kDoubleTapMs = 300;
  static constexpr float kPressScale = 0.96f;
  static constexpr float kBounceScale = 1.1f;
  static constexpr float kBounceTime = 0.12f;
  static constexpr const char* kTapSound = "sound/battle/common/dot.mp3";
  static constexpr const char* kSheet = "panel/battleUI.plist";
  static constexpr const char* kTapFlashFrames = "battleUI/touchEffect/%d.png";
  static constexpr float kTapFlashDelay = 0.02f;
  static constexpr int kTapFlashZOrder = 99999;

  // Either sprite may be null; without a normal sprite the item has no size.
  static MenuItemBase* create(engine::Sprite* normal, engine::Sprite* selected, Callback callback);

  engine::Sprite* getNormal() const { return normalSprite_; }
  engine::Sprite* getSelected() const { return selectedSprite_; }
  void setSelectedActionOpen(bool open) { selectedActionOpen_ = open; }
  bool isLongPressed() const { return longPressed_; }
  void setMoveCallback(TouchCallback callback) { moveCallback_ = std::move(callback); }
  void setEndCallback(TouchCallback callback) { endCallback_ = std::move(callback); }
  void setCancelCallback(TouchCallback callback) { cancelCallback_ = std::move(callback); }
  // True within 300 ms of the previous tap (tap callbacks run before the tap time is stored).
  bool isDoubleClick() const;

  // The tap: the callback, the tap time, the sound and the flash.
  void activate() override;
  // Press: the long-press timer starts, the selected sprite shows, the item shrinks.
  void selected() override;
  // Release: no long press any more, the normal sprite shows, the item bounces back.
  void unselected() override;
  virtual void longPress();
  virtual void onTouchMoved(engine::Touch* touch);
  virtual void onTouchCancelled(engine::Touch* touch);
  virtual void onTouchEnded(engine::Touch* touch);

  bool initMenuItem(engine::Sprite* normal, engine::Sprite* selected);

  // Creates an item of a class built on this one, autoreleased; null when its
  // initialisation fails.
  template <typename Item>
  static Item* createItem(engine::Sprite* normal, engine::Sprite* selected, Callback callback) {
    Item* item = new Item();
    if (!item->initWithCallback(std::move(callback))) {
      item->release();
      return nullptr;
    }
    item->autorelease();
    item->initMenuItem(normal, selected);
    return item;
  }

 protected:
  void shrink();
  void bounce();

 private:
  void takeBaseScale();

  bool longPressed_ = false;
  bool selectedActionOpen_ = false;
  engine::RefPtr<engine::Action> bounceAction_;  // the release bounce while it runs
  float baseScale_ = 0.0f;
  engine::Sprite* normalSprite_ = nullptr;    // child
  engine::Sprite* selectedSprite_ = nullptr;  // child
  int64_t lastTapTime_ = 0;
  TouchCallback moveCallback_;
  TouchCallback endCallback_;
  TouchCallback cancelCallback_;
};
