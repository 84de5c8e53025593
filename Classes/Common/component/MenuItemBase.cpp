/*
 * Turns the press, release and tap of a menu item into sprite changes, scale animations, a
 * long-press flag and a tap effect. selected starts the long-press timer and shrinks the item,
 * unselected stops the timer and bounces it back, and activate runs the tap. The scale animations
 * run only while selectedActionOpen_ is set, and share baseScale_ and bounceAction_.
 */
#include "Common/component/MenuItemBase.h"

#include "Common/BattleEffectSounds.h"
#include "Common/component/ActionFactory.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/sprite/Sprite.h"
#include "foundation/TimeUtils.h"

MenuItemBase* MenuItemBase::create(engine::Sprite* normal, engine::Sprite* selected, Callback callback) {
  return createItem<MenuItemBase>(normal, selected, std::move(callback));
}

bool MenuItemBase::initMenuItem(engine::Sprite* normal, engine::Sprite* selected) {
  setCascadeOpacityEnabled(true);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  if (normal) {
    normal->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    addChild(normal);
    setContentSize(normal->getContentSize());
    normalSprite_ = normal;
  }
  if (selected) {
    selected->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    selected->setVisible(false);
    addChild(selected);
    selectedSprite_ = selected;
  }
  return true;
}

bool MenuItemBase::isDoubleClick() const { return TimeUtils::millsecond() - lastTapTime_ < kDoubleTapMs; }

void MenuItemBase::activate() {
  // The callback may remove this item from its menu; the extra reference keeps it alive for the
  // lines after the callback.
  engine::RefPtr<MenuItemBase> keep(this);
  MenuItem::activate();
  lastTapTime_ = TimeUtils::millsecond();
  BattleEffectSounds::current().playEffect(kTapSound, 100, 0.0f, 1.0f);
  engine::Sprite* flash = engine::Sprite::create();
  flash->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  addChild(flash, kTapFlashZOrder);
  flash->runAction(ActionFactory::createAnimateWithRemoveSelf(kSheet, kTapFlashFrames, kTapFlashDelay));
}

void MenuItemBase::selected() {
  MenuItem::selected();
  stopActionByTag(kLongPressTag);
  // The flag is cleared at the next press, not at the release, so it can still be read once the
  // finger is up.
  longPressed_ = false;
  engine::Action* timer = engine::Sequence::create(
      {engine::DelayTime::create(kLongPressDelay), engine::CallFunc::create([this] { longPress(); })});
  timer->setTag(kLongPressTag);
  runAction(timer);
  if (normalSprite_ && selectedSprite_) {
    normalSprite_->setVisible(false);
    selectedSprite_->setVisible(true);
  }
  shrink();
}

void MenuItemBase::unselected() {
  MenuItem::unselected();
  stopActionByTag(kLongPressTag);
  if (normalSprite_ && selectedSprite_) {
    normalSprite_->setVisible(true);
    selectedSprite_->setVisible(false);
  }
  bounce();
}

void MenuItemBase::takeBaseScale() {
  // The scale is taken once, at the first press or release. Reading it again during an animation
  // would make the item drift; a scale set from outside later is not picked up.
  if (baseScale_ <= 0.0f) baseScale_ = getScaleX();
}

void MenuItemBase::shrink() {
  if (!selectedActionOpen_) return;
  if (bounceAction_) {
    // A bounce still running would overwrite the pressed scale. A stopped sequence never reaches
    // its closing call, so the pointer is reset here.
    stopAction(bounceAction_.get());
    bounceAction_.reset();
  }
  takeBaseScale();
  setScale(baseScale_ * kPressScale);
}

void MenuItemBase::bounce() {
  if (!selectedActionOpen_) return;
  if (bounceAction_) stopAction(bounceAction_.get());
  takeBaseScale();
  // With a base scale of 0.5 the item grows to 0.55 and returns to 0.5, each in 0.12 seconds.
  bounceAction_ = engine::Sequence::create({engine::ScaleTo::create(kBounceTime, baseScale_ * kBounceScale),
                                            engine::ScaleTo::create(kBounceTime, baseScale_),
                                            engine::CallFunc::create([this] { bounceAction_.reset(); })});
  runAction(bounceAction_.get());
}

void MenuItemBase::longPress() { longPressed_ = true; }

void MenuItemBase::onTouchMoved(engine::Touch* touch) {
  if (moveCallback_) moveCallback_(this, touch);
}

void MenuItemBase::onTouchCancelled(engine::Touch* touch) {
  if (cancelCallback_) cancelCallback_(this, touch);
}

void MenuItemBase::onTouchEnded(engine::Touch* touch) {
  if (endCallback_) endCallback_(this, touch);
}
