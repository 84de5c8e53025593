/*
 * Stores titles, colours, labels and backgrounds in separate maps keyed by state, and shows the
 * entries of the current state as children. The appearance setters change a map or a layout value
 * and then call needsLayout, which swaps the shown label and background, sizes the button and
 * centres both. Touch handlers update the pushed and highlighted flags first and send the control
 * event afterwards, so event handlers see the new state. Highlighting goes through setHighlighted,
 * which lays the button out again and can start the zoom. Layout does nothing until
 * initWithLabelAndBackgroundSprite has filled the normal state.
 */
#include "engine/widgets/ControlButton.h"

#include <algorithm>

#include "engine/actions/ScaleTo.h"
#include "engine/label/TextLabel.h"

namespace engine {

ControlButton* ControlButton::create() {
  return create(Label::create(), NineSliceSprite::create(), true);
}

ControlButton* ControlButton::create(NineSliceSprite* background) {
  return create(Label::create(), background, true);
}

ControlButton* ControlButton::create(Label* title, NineSliceSprite* background, bool adjustBackgroundImage) {
  ControlButton* button = new ControlButton();
  if (!button->initWithLabelAndBackgroundSprite(title, background, adjustBackgroundImage)) {
    // The object is not yet autoreleased, so this release gives up the reference from new.
    button->release();
    return nullptr;
  }
  button->autorelease();
  return button;
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize) {
  Label* label = TextLabel::create(title, fontName, fontSize);
  return create(label, NineSliceSprite::create(), true);
}

bool ControlButton::init() { return initWithLabelAndBackgroundSprite(Label::create(), NineSliceSprite::create(), true); }

bool ControlButton::initWithLabelAndBackgroundSprite(Label* title, NineSliceSprite* background,
                                                    bool adjustBackgroundImage) {
  if (!Control::init()) return false;
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  adjustBackgroundImage_ = adjustBackgroundImage;
  // The label's own text and colour are copied into the maps because needsLayout writes the map
  // values back to the label; without the copy its text would be blanked.
  if (title) {
    titleLabels_[kStateNormal] = title;
    titles_[kStateNormal] = title->getString();
    titleColors_[kStateNormal] = title->getColor();
  }
  if (background) backgrounds_[kStateNormal] = background;
  laidOut_ = true;
  needsLayout();
  return true;
}

// Finds the state's own value, else the normal state's, else null. Each map falls back by itself:
// with a title stored for selected (8) but only a normal label (1), the normal label is shown with
// the selected title. The pointer refers into the map, so it must not outlive the entry.
template <class T>
const T* ControlButton::forState(const std::map<int, T>& values, int state) {
  auto found = values.find(state);
  if (found == values.end()) found = values.find(kStateNormal);
  return found == values.end() ? nullptr : &found->second;
}

std::string ControlButton::getTitleForState(int state) const {
  const std::string* title = forState(titles_, state);
  return title ? *title : std::string();
}

Color3B ControlButton::getTitleColorForState(int state) const {
  const Color3B* color = forState(titleColors_, state);
  return color ? *color : Color3B();
}

Label* ControlButton::getTitleLabelForState(int state) const {
  const RefPtr<Label>* label = forState(titleLabels_, state);
  return label ? label->get() : nullptr;
}

NineSliceSprite* ControlButton::getBackgroundSpriteForState(int state) const {
  const RefPtr<NineSliceSprite>* sprite = forState(backgrounds_, state);
  return sprite ? sprite->get() : nullptr;
}

// Returns a label stored under exactly this state. Changing the font through the fallback of
// getTitleLabelForState would restyle the normal label, and with it each state that borrows it.
// The text is not copied, as needsLayout sets it from the title map.
Label* ControlButton::ensureLabel(int state) {
  auto found = titleLabels_.find(state);
  if (found != titleLabels_.end() && found->second) return found->second.get();
  // A state gets its own label, styled like the normal one.
  Label* normal = getTitleLabelForState(kStateNormal);
  Label* label = Label::create();
  if (normal) {
    if (normal->isTrueType()) {
      label->setTTFConfig(normal->getTTFConfig());
    } else {
      label->setSystemFontName(normal->getSystemFontName());
      label->setSystemFontSize(normal->getSystemFontSize());
    }
  }
  titleLabels_[state] = label;
  return label;
}

void ControlButton::setTitleForState(const std::string& title, int state) {
  titles_[state] = title;
  needsLayout();
}

void ControlButton::setTitleColorForState(const Color3B& color, int state) {
  titleColors_[state] = color;
  needsLayout();
}

void ControlButton::setTitleLabelForState(Label* label, int state) {
  if (label) {
    titleLabels_[state] = label;
    // A title already stored for the state wins over the label's text; the label supplies one only
    // where there is none.
    if (titles_.find(state) == titles_.end()) titles_[state] = label->getString();
  } else {
    titleLabels_.erase(state);
  }
  needsLayout();
}

void ControlButton::setTitleTTFForState(const std::string& fontFile, int state) {
  Label* label = ensureLabel(state);
  TrueTypeConfig config = label->getTTFConfig();
  config.fontFilePath = fontFile;
  // A label on a system font passes its size on, so changing the face keeps the text size. If the
  // font file is refused, the same string is tried as a system font name.
  if (!label->isTrueType()) config.fontSize = label->getSystemFontSize();
  if (!label->setTTFConfig(config)) label->setSystemFontName(fontFile);
  needsLayout();
}

std::string ControlButton::getTitleTTFForState(int state) const {
  const Label* label = getTitleLabelForState(state);
  if (!label) return std::string();
  return label->isTrueType() ? label->getTTFConfig().fontFilePath : label->getSystemFontName();
}

void ControlButton::setTitleTTFSizeForState(float size, int state) {
  Label* label = ensureLabel(state);
  if (label->isTrueType()) {
    TrueTypeConfig config = label->getTTFConfig();
    config.fontSize = size;
    label->setTTFConfig(config);
  } else {
    label->setSystemFontSize(size);
  }
  needsLayout();
}

float ControlButton::getTitleTTFSizeForState(int state) const {
  const Label* label = getTitleLabelForState(state);
  if (!label) return 0.0f;
  return label->isTrueType() ? label->getTTFConfig().fontSize : label->getSystemFontSize();
}

void ControlButton::setBackgroundSpriteForState(NineSliceSprite* sprite, int state) {
  if (sprite) {
    backgrounds_[state] = sprite;
  } else {
    backgrounds_.erase(state);
  }
  needsLayout();
}

bool ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* frame, int state) {
  if (!frame) return false;
  NineSliceSprite* sprite = NineSliceSprite::createWithSpriteFrame(frame);
  if (!sprite) return false;
  setBackgroundSpriteForState(sprite, state);
  return true;
}

bool ControlButton::setBackgroundSpriteFrameForState(const std::string& frameName, int state) {
  NineSliceSprite* sprite = NineSliceSprite::createWithSpriteFrameName(frameName);
  if (!sprite || sprite->isMissing()) return false;
  setBackgroundSpriteForState(sprite, state);
  return true;
}

void ControlButton::setPreferredSize(const Size& size) {
  preferredSize_ = size;
  // A real size switches off fitting to the title, since needsLayout ignores preferredSize_ while
  // adjusting. An empty size leaves the flag as it was.
  if (!(size == Size())) adjustBackgroundImage_ = false;
  needsLayout();
}

void ControlButton::setAdjustBackgroundImage(bool adjust) {
  adjustBackgroundImage_ = adjust;
  needsLayout();
}

void ControlButton::setMargins(float horizontal, float vertical) {
  marginH_ = horizontal;
  marginV_ = vertical;
  needsLayout();
}

void ControlButton::setLabelAnchorPoint(const Vec2& anchor) {
  labelAnchorPoint_ = anchor;
  needsLayout();
}

void ControlButton::setEnabled(bool enabled) {
  Control::setEnabled(enabled);
  // Dropping the press makes later moves of the same touch take the early exit in onTouchMoved.
  if (!enabled && pushed_) pushed_ = false;
}

void ControlButton::setSelected(bool selected) { Control::setSelected(selected); }

void ControlButton::setHighlighted(bool highlighted) {
  Control::setHighlighted(highlighted);
  if (zoomOnTouchDown_) runZoom(highlighted && isEnabled() && !isSelected());
}

void ControlButton::runZoom(bool pressed) {
  // An earlier zoom may still be running; it is stopped so that two actions do not set the scale
  // at once.
  stopActionByTag(kZoomActionTag);
  Action* zoom = ScaleTo::create(0.05f, pressed ? zoomRatio_ : 1.0f);
  if (!zoom) return;
  zoom->setTag(kZoomActionTag);
  runAction(zoom);
}

void ControlButton::needsLayout() {
  if (!laidOut_) return;
  const int state = getState();

  // The title label of the state, showing the state's title and colour.
  Label* label = getTitleLabelForState(state);
  // The outgoing label is only detached; its map entry still holds it, unless it was replaced or
  // erased, so it can be shown again when its state returns.
  if (shownLabel_ && shownLabel_ != label) shownLabel_->removeFromParentAndCleanup(false);
  if (label) {
    label->setString(getTitleForState(state));
    label->setColor(getTitleColorForState(state));
    label->setAnchorPoint(labelAnchorPoint_);
    if (label->getParent() != this) {
      if (label->getParent()) label->removeFromParentAndCleanup(false);
      addChild(label, 1);
    }
  }
  shownLabel_ = label;

  NineSliceSprite* background = getBackgroundSpriteForState(state);
  if (shownBackground_ && shownBackground_ != background) shownBackground_->removeFromParentAndCleanup(false);
  if (background && background->getParent() != this) {
    if (background->getParent()) background->removeFromParentAndCleanup(false);
    addChild(background, 0);
  }
  shownBackground_ = background;

  const Size labelSize = label ? label->getContentSize() : Size();
  Size backgroundSize;
  // With a 100 x 20 label and the default margins of 24 and 12, adjusting gives a 148 x 44
  // background. Without adjusting, preferredSize_ is used, or the sprite's original size when that
  // is empty.
  if (adjustBackgroundImage_) {
    backgroundSize = Size(labelSize.width + marginH_ * 2.0f, labelSize.height + marginV_ * 2.0f);
  } else {
    backgroundSize = preferredSize_ == Size() && background ? background->getOriginalSize() : preferredSize_;
  }
  if (background) background->setPreferredSize(backgroundSize);

  // The button covers the larger extent on each axis: a 100 x 20 label on an 80 x 30 background
  // gives 100 x 30, with both centred at (50, 15).
  const Size size(std::max(labelSize.width, backgroundSize.width), std::max(labelSize.height, backgroundSize.height));
  Control::setContentSize(size);
  const Vec2 centre(size.width / 2.0f, size.height / 2.0f);
  if (label) label->setPosition(centre);
  if (background) {
    background->setAnchorPoint(Vec2(0.5f, 0.5f));
    background->setPosition(centre);
  }
}

bool ControlButton::onTouchBegan(Touch* touch, TouchEvent* /*event*/) {
  if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents()) return false;
  pushed_ = true;
  setHighlighted(true);
  sendActionsForControlEvents(kEventTouchDown);
  return true;
}

void ControlButton::onTouchMoved(Touch* touch, TouchEvent* /*event*/) {
  // A selected button still claims touches and reports their release, but sends no drag events.
  if (!isEnabled() || !pushed_ || isSelected()) {
    if (isHighlighted()) setHighlighted(false);
    return;
  }
  // The highlight flag remembers whether the last position was inside. After a press, moving
  // within, leaving, moving outside and returning sends 2, 16, 4 and 8.
  const bool inside = isTouchInside(touch);
  if (inside && !isHighlighted()) {
    setHighlighted(true);
    sendActionsForControlEvents(kEventDragEnter);
  } else if (inside) {
    sendActionsForControlEvents(kEventDragInside);
  } else if (isHighlighted()) {
    setHighlighted(false);
    sendActionsForControlEvents(kEventDragExit);
  } else {
    sendActionsForControlEvents(kEventDragOutside);
  }
}

void ControlButton::onTouchEnded(Touch* touch, TouchEvent* /*event*/) {
  pushed_ = false;
  setHighlighted(false);
  sendActionsForControlEvents(isTouchInside(touch) ? kEventTouchUpInside : kEventTouchUpOutside);
}

void ControlButton::onTouchCancelled(Touch* /*touch*/, TouchEvent* /*event*/) {
  pushed_ = false;
  setHighlighted(false);
  sendActionsForControlEvents(kEventTouchCancel);
}

}  // namespace engine
