/*
 * Builds a push button on the engine's control button and adds uniform titles and backgrounds,
 * greying, a click sound and a zoom on press. The state setters build on each other: setSelected
 * may go on to setEnabled, and setEnabled calls setGreyState before it passes the flag to the
 * engine button. They tell whether a state has a background of its own by comparing its sprite
 * pointer with the normal one. The layout loader at the end creates the same button and sets state
 * backgrounds by frame name, with the engine's loader as fallback.
 */
#include "Common/component/ControlButtonBase.h"

#include "Common/UiSounds.h"
#include "Common/component/PressZoom.h"
#include "engine/label/TextLabel.h"
#include "engine/layout/LayoutProperty.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"

namespace {

// Read by setTitle and setBackgroundSprite; setGreyState has its own list, so a new state must go
// into both.
constexpr int kAllStates[] = {engine::Control::kStateNormal, engine::Control::kStateHighlighted,
                              engine::Control::kStateDisabled, engine::Control::kStateSelected};
const engine::Color3B kSelectedGrey{127, 127, 127};
const engine::Color3B kWhite{255, 255, 255};

// Runs the given initialiser on a new button. On failure the release drops the only reference and
// the caller gets null; on success the button is autoreleased, so a caller that keeps it must
// retain it or add it to a parent.
template <class Init>
ControlButtonBase* made(Init init) {
  auto* button = new ControlButtonBase();
  if (!init(button)) {
    button->release();
    return nullptr;
  }
  button->autorelease();
  return button;
}

}  // namespace

ControlButtonBase* ControlButtonBase::create() {
  return made([](ControlButtonBase* button) { return button->init(); });
}

ControlButtonBase* ControlButtonBase::create(engine::NineSliceSprite* background) {
  return made([background](ControlButtonBase* button) {
    return button->initWithLabelAndBackgroundSprite(engine::Label::create(), background, true);
  });
}

ControlButtonBase* ControlButtonBase::create(engine::Label* title, engine::NineSliceSprite* background,
                                             bool adjustBackgroundImage) {
  return made([=](ControlButtonBase* button) {
    return button->initWithLabelAndBackgroundSprite(title, background, adjustBackgroundImage);
  });
}

ControlButtonBase* ControlButtonBase::create(const std::string& title, const std::string& fontName, float fontSize) {
  // Capturing by reference works because made runs the lambda before it returns.
  return made([&](ControlButtonBase* button) {
    return button->initWithLabelAndBackgroundSprite(engine::TextLabel::create(title, fontName, fontSize),
                                                    engine::NineSliceSprite::create(), true);
  });
}

bool ControlButtonBase::init() {
  if (!ControlButton::init()) return false;
  setZoomRatio(kPressedScale);
  return true;
}

void ControlButtonBase::setTitle(const std::string& title) {
  for (int state : kAllStates) setTitleForState(title, state);
}

void ControlButtonBase::setBackgroundSprite(const std::string& frameName) {
  for (int state : kAllStates) {
    // Each state gets a separate sprite, so the disabled state then has its own background and
    // setSelected goes past its early return.
    setBackgroundSpriteForState(engine::NineSliceSprite::createWithSpriteFrameName(frameName), state);
  }
}

std::string ControlButtonBase::getBackgroundSpriteName() const {
  const engine::NineSliceSprite* normal = getBackgroundSpriteForState(kStateNormal);
  // Gives an empty name when there is no normal background.
  return normal ? normal->getSourceName() : std::string();
}

void ControlButtonBase::enableShadow(const engine::Color4B& colour, const engine::Size& offset, int blur) {
  if (engine::Label* label = getTitleLabel()) label->enableShadow(colour, offset, blur);
}

void ControlButtonBase::setGreyState(bool grey) {
  for (int state : {kStateNormal, kStateSelected, kStateHighlighted, kStateDisabled}) {
    // Only the states that have their own background.
    engine::NineSliceSprite* background = getBackgroundSpriteForState(state);
    // A state that falls back to the normal sprite returns the same pointer and is skipped. With
    // only a normal background setGrey runs once; after setBackgroundSprite it runs four times.
    if (background && (state == kStateNormal || background != getBackgroundSpriteForState(kStateNormal))) {
      background->setGrey(grey);
    }
  }
  if (engine::Label* label = getTitleLabel()) {
    label->setProgramState(engine::ProgramState::create(grey ? engine::ProgramCache::kGrayScale
                                                             : engine::ProgramCache::kPositionTextureColorNoMvp));
  }
}

void ControlButtonBase::setSoundConfig(std::string name, int type) {
  soundName_ = std::move(name);
  soundType_ = type;
}

void ControlButtonBase::setEnabled(bool enabled) {
  // Grey follows the flag inverted: setEnabled(false) greys, setEnabled(true) restores colour.
  setGreyState(!enabled);
  ControlButton::setEnabled(enabled);
}

void ControlButtonBase::setSelected(bool selected) {
  ControlButton::setSelected(selected);
  engine::NineSliceSprite* disabled = getBackgroundSpriteForState(kStateDisabled);
  // Without a background of its own the disabled state shows the normal one.
  if (!disabled || disabled == getBackgroundSpriteForState(kStateNormal)) return;
  // Selecting tints the disabled background to 127 of 255, about half, and then disables the
  // button so that this background shows. Deselecting sets white and enables it.
  disabled->setColor(selected ? kSelectedGrey : kWhite);
  setEnabled(!selected);
}

void ControlButtonBase::setHighlighted(bool highlighted) {
  // The control's state and flag, without the engine button's own zoom.
  Control::setHighlighted(highlighted);
  // The running zoom is stopped before the early return, so turning the zoom off still ends one in
  // progress.
  PressZoom::stop(this);
  needsLayout();
  if (!getZoomOnTouchDown()) return;
  // A highlight on a disabled or selected button fails this test and takes the bounce branch.
  if (highlighted && isEnabled() && !isSelected()) {
    PressZoom::press(this, getZoomRatio());
  } else {
    // Every call that leaves the button unhighlighted bounces it.
    PressZoom::bounce(this);
  }
}

void ControlButtonBase::onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) {
  // The sound is requested before the engine button handles the release, so it uses the name and
  // type set at that moment.
  if (playSound_ && isTouchInside(touch)) UiSounds::current().playSystemSound(soundName_, soundType_);
  ControlButton::onTouchEnded(touch, event);
}

bool ControlButtonBaseLoader::onHandleSpriteFrame(engine::Node* node, const std::string& name,
                                                  engine::SpriteFrame* frame,
                                                  const engine::LayoutFrameRef& reference) const {
  auto* button = dynamic_cast<ControlButtonBase*>(node);
  const int state = controlStateOf(name);
  // The setter comes last in the chain, so it runs only once the node, state, frame, frame name
  // and property have all passed. If a test fails or the setter returns false, the engine's loader
  // handles the property.
  if (button && state != 0 && frame && !reference.frame.empty() &&
      engine::layoutPropertyBaseName(name) == "backgroundSpriteFrame" &&
      button->setBackgroundSpriteFrameForState(reference.frame, state)) {
    return true;
  }
  // A missing frame is ignored there.
  return ControlButtonLoader::onHandleSpriteFrame(node, name, frame, reference);
}
