/*
 * Keeps a whole-number percent and positions up to three child sprites from it. The load methods,
 * the setters and setContentSize all end in layoutParts or setPercent, so the picture follows any
 * change at once. Touches take another path: percentFromTouch turns the x position into a percent,
 * stores it through setPercent, and only then tells the listeners. Calling setPercent from code
 * moves the ball but notifies nobody.
 */
#include "engine/widgets/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

Slider* Slider::create() { return createAutoreleased<Slider>(); }

bool Slider::init() {
  if (!Control::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

bool Slider::loadInto(RefPtr<NineSliceSprite>& slot, const std::string& name, TextureSource source, int z) {
  NineSliceSprite* sprite = source == TextureSource::SpriteFrame ? NineSliceSprite::createWithSpriteFrameName(name)
                                                                  : NineSliceSprite::create(name);
  // The new sprite is checked before the old one is removed, so a failed load leaves the slot and
  // the children untouched.
  if (!sprite || sprite->isMissing()) return false;
  if (slot) slot->removeFromParentAndCleanup(true);
  slot = sprite;
  sprite->setCapInsets(capInsets_);
  sprite->setAnchorPoint(Vec2(0, 0.5f));
  addChild(sprite, z);
  // Only the bar (z 0) can give the slider its size, and only while that size is still zero and
  // nine-slice is off.
  if (!scale9Enabled_ && getContentSize() == Size() && z == 0) Control::setContentSize(sprite->getOriginalSize());
  layoutParts();
  return true;
}

bool Slider::loadBarTexture(const std::string& name, TextureSource source) { return loadInto(bar_, name, source, 0); }

bool Slider::loadProgressBarTexture(const std::string& name, TextureSource source) {
  return loadInto(progress_, name, source, 1);
}

bool Slider::loadSlidBallTextures(const std::string& name, TextureSource source) {
  Sprite* sprite = source == TextureSource::SpriteFrame ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
  if (!sprite || sprite->isMissing()) return false;
  if (ball_) ball_->removeFromParentAndCleanup(true);
  ball_ = sprite;
  addChild(sprite, 2);
  layoutParts();
  return true;
}

void Slider::setScale9Enabled(bool enabled) {
  scale9Enabled_ = enabled;
  layoutParts();
}

void Slider::setCapInsets(const Rect& capInsets) {
  capInsets_ = capInsets;
  if (bar_) bar_->setCapInsets(capInsets);
  if (progress_) progress_->setCapInsets(capInsets);
}

void Slider::setMaxPercent(int maxPercent) {
  // A maximum of at least 1 keeps layoutParts from dividing by zero. The percent is then clamped
  // again: 80 becomes 50 when the maximum drops to 50.
  maxPercent_ = std::max(1, maxPercent);
  setPercent(percent_);
}

void Slider::setPercent(int percent) {
  percent_ = std::min(maxPercent_, std::max(0, percent));
  layoutParts();
}

void Slider::setContentSize(const Size& size) {
  Control::setContentSize(size);
  layoutParts();
}

void Slider::layoutParts() {
  const Size size = getContentSize();
  const float y = size.height / 2.0f;
  const float fraction = static_cast<float>(percent_) / static_cast<float>(maxPercent_);
  if (bar_) {
    bar_->setNineSliceEnabled(scale9Enabled_);
    bar_->setPreferredSize(scale9Enabled_ ? size : Size());
    bar_->setPosition(0.0f, y);
  }
  if (progress_) {
    progress_->setNineSliceEnabled(scale9Enabled_);
    // With nine-slice on, a 200 wide slider at 25 of 100 gets a progress bar 50 wide.
    const float fullWidth = scale9Enabled_ ? size.width : progress_->getOriginalSize().width;
    const float height = scale9Enabled_ ? size.height : progress_->getOriginalSize().height;
    progress_->setPreferredSize(Size(fullWidth * fraction, height));
    progress_->setVisible(fraction > 0.0f);
    progress_->setPosition(0.0f, y);
  }
  if (ball_) ball_->setPosition(size.width * fraction, y);
}

void Slider::percentFromTouch(Touch* touch) {
  const float width = getContentSize().width;
  if (width <= 0.0f) return;
  const float x = convertToNodeSpace(touch->getLocation()).x;
  // Touches beyond either end count as the end. With width 200 and maximum 10, x = 50 gives 0.25,
  // then 2.5, which lround turns into 3.
  const float fraction = std::min(1.0f, std::max(0.0f, x / width));
  const int percent = static_cast<int>(std::lround(fraction * static_cast<float>(maxPercent_)));
  if (percent == percent_) return;
  setPercent(percent);
  // Holds the slider through the callbacks, since a handler may release it. The percent is already
  // stored, so each handler reads the new value.
  RefPtr<Slider> keep(this);
  sendActionsForControlEvents(kEventValueChanged);
  if (listener_) listener_(this, percent_);
  sendEvent(EventType::PercentChanged);
}

void Slider::sendEvent(EventType type) {
  if (!eventListener_) return;
  RefPtr<Slider> keep(this);
  eventListener_(this, type);
}

bool Slider::onTouchBegan(Touch* touch, TouchEvent* /*event*/) {
  if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents()) return false;
  setHighlighted(true);
  // Sent ahead of percentFromTouch, so a listener hears the ball put down before the first percent
  // change.
  sendEvent(EventType::SlideBallDown);
  percentFromTouch(touch);
  return true;
}

void Slider::onTouchMoved(Touch* touch, TouchEvent* /*event*/) {
  if (isEnabled()) percentFromTouch(touch);
}

void Slider::onTouchEnded(Touch* /*touch*/, TouchEvent* /*event*/) {
  setHighlighted(false);
  sendEvent(EventType::SlideBallUp);
}

void Slider::onTouchCancelled(Touch* /*touch*/, TouchEvent* /*event*/) {
  setHighlighted(false);
  sendEvent(EventType::SlideBallCancel);
}

}  // namespace engine
