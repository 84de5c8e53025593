/*
 * Turns the touches of one control button into clicks, selection, sound and scaling. onNodeLoaded
 * has to run first: it finds the parts and routes three touch events to btnCallBack, which plays
 * the sound and then calls click() or select() according to the mode. Setters store frames, styles
 * and callbacks that select() and unSelect() apply later; no flag records whether the button is
 * selected at the moment. Resizing goes through baseCalculateNewSizeToShow, which needs the old
 * size to move the parts in proportion. The notification dot is driven by a callback holding the
 * button's bare address, so the destructor has to unbind it.
 */
#include "Common/component/BaseButton.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/UiSounds.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/EfRichText.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"

namespace {

constexpr float kTouchScale = 0.9f;
constexpr float kTouchScaleSeconds = 0.2f;
constexpr float kEffectFrameSeconds = 0.08f;
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};

// Sets the frame by name and puts the anchor point back (a frame may bring
// its own), counted for position.
void setFrameKeepingAnchor(engine::Sprite* sprite, const std::string& frame) {
  // Callers pass the result of a dynamic_cast straight in, so a part that is missing or of another
  // kind arrives here as null.
  if (!sprite) return;
  const engine::Vec2 anchor = sprite->getAnchorPoint();
  sprite->setSpriteFrame(frame);
  sprite->setIgnoreAnchorPointForPosition(false);
  sprite->setAnchorPoint(anchor);
}

// Sizes a background and puts its lower left corner on the button's origin, whatever its anchor:
// at 200 x 80 with anchor (0.5, 0.5) it is placed at (100, 40).
void resizeBackground(engine::Node* background, const engine::Size& size) {
  if (!background) return;
  auto* nine = dynamic_cast<engine::NineSliceSprite*>(background);
  if (nine && nine->isNineSliceEnabled()) {
    nine->setPreferredSize(size);
  } else {
    background->setContentSize(size);
  }
  const engine::Vec2 anchor = background->getAnchorPoint();
  background->setPosition(size.width * anchor.x, size.height * anchor.y);
}

// Moves a point in proportion to a resize, each axis by itself: x = 30 in a width of 120 becomes
// 60 in a width of 240. An axis whose old size is 0 keeps its value, which avoids a division by
// zero.
engine::Vec2 scaled(const engine::Vec2& point, const engine::Size& oldSize, const engine::Size& newSize) {
  const float x = oldSize.width != 0.0f ? point.x * newSize.width / oldSize.width : point.x;
  const float y = oldSize.height != 0.0f ? point.y * newSize.height / oldSize.height : point.y;
  return engine::Vec2(x, y);
}

}  // namespace

// selectedStyle_ is copied from normalStyle_, which relies on normalStyle_ being declared first in
// the class. Until setLabelFontDefinition is called, both states look the same.
BaseButton::BaseButton()
    : normalStyle_(createStrokeByArgs(25, kWhite, false, kBlack, false)), selectedStyle_(normalStyle_) {}

BaseButton::~BaseButton() {
  // Before anything else: no dot callback may reach a button that is going.
  // A store the soft restart has cleared holds no binding any more, and is
  // not made again (it would open the dot database of whoever is signed in).
  if (!redPointBound_) return;
  if (RedPointInfo* dots = RedPointInfo::existingInstance()) dots->removeControl(this);
}

// Registers the loader under the root class name "BaseButton", so that the layout's root is made
// as a BaseButton; any other root fails the cast and gives null.
BaseButton* BaseButton::showUI(std::string name) {
  const std::string file = "ccbi/" + name + ".ccbi";
  return dynamic_cast<BaseButton*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "BaseButton", file.c_str(), new BaseButtonLoader(), engine::Director::getInstance()->getWinSize()));
}

engine::Node* BaseButtonLoader::createNode() const { return engine::createAutoreleased<BaseButton>(); }

// The same tag numbers occur on the button and in the container, so each part must be looked up in
// its own parent. The pointers kept here are not retained: they hold as long as the parts stay in
// the tree.
void BaseButton::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  normalBg_ = getChildByTag(kNormalBgTag);
  selectedBg_ = getChildByTag(kSelectedBgTag);
  control_ = dynamic_cast<engine::ControlButton*>(getChildByTag(kControlTag));
  container_ = getChildByTag(kContainerTag);
  effect_ = dynamic_cast<engine::Sprite*>(getChildByTag(kEffectTag));
  if (container_) {
    icon_ = dynamic_cast<engine::Sprite*>(container_->getChildByTag(kIconTag));
    label_ = dynamic_cast<engine::Label*>(container_->getChildByTag(kLabelTag));
    redPoint_ = container_->getChildByTag(kRedPointTag);
    imageLabel_ = dynamic_cast<engine::Sprite*>(container_->getChildByTag(kImageLabelTag));
    richText_ = dynamic_cast<EfRichText*>(container_->getChildByTag(kRichTextTag));
  }
  if (control_) {
    // One handler serves all three events; btnCallBack tells them apart by the event number.
    auto handler = [this](engine::Object* sender, int event) { btnCallBack(sender, event); };
    control_->addTargetWithActionForControlEvents(this, handler, engine::Control::kEventTouchUpInside);
    control_->addTargetWithActionForControlEvents(this, handler, engine::Control::kEventTouchDown);
    control_->addTargetWithActionForControlEvents(this, handler, engine::Control::kEventTouchUpOutside);
  }
  // The button starts out looking unselected, without unSelect() and so without its callback.
  if (effect_) effect_->setVisible(false);
  if (selectedBg_) selectedBg_->setVisible(false);
}

void BaseButton::playClickSound() { UiSounds::current().playSystemSound(soundName_, soundType_); }

// Takes 1 as the scale at rest. The press animation has to be stopped too, or it would go on
// shrinking the button after the reset.
void BaseButton::resetTouchScale() {
  setScale(1.0f);
  stopActionByTag(kTouchScaleActionTag);
}

void BaseButton::btnCallBack(engine::Object* /*sender*/, int controlEvent) {
  // A callback may close the screen that holds the button.
  engine::RefPtr<BaseButton> keep(this);
  switch (controlEvent) {
    case engine::Control::kEventTouchDown:
      playSound_ = true;
      if (touchScale_) {
        // Back to full size first, so that a second press neither starts from a half-shrunk button
        // nor leaves two scale actions running under one tag.
        resetTouchScale();
        engine::Action* press = engine::ScaleTo::create(kTouchScaleSeconds, kTouchScale);
        press->setTag(kTouchScaleActionTag);
        runAction(press);
      }
      break;
    case engine::Control::kEventTouchUpOutside:
      playSound_ = false;
      if (touchScale_) resetTouchScale();
      break;
    case engine::Control::kEventTouchUpInside:
      // The sound comes before the callbacks. It has then been played already, which is why
      // select() below is called with playSound false.
      if (playSound_) playClickSound();
      if (mode_ == 0) {
        click();
      } else if (mode_ == 1) {
        select(true, false);
      }
      // Runs after the callbacks and still uses the button, which is what the reference taken at
      // the top is for.
      if (touchScale_) resetTouchScale();
      break;
    default:
      break;
  }
}

// Both callbacks run when both are set, the plain one first. The second is read after the first
// has returned, so the button must outlive the first; btnCallBack holds a reference for that.
void BaseButton::click() {
  if (clickCallback_) clickCallback_();
  if (nodeClickCallback_) nodeClickCallback_(this);
}

// Applies the selected look and notifies last, so the callback sees the finished button. Nothing
// checks for an earlier selection: a second call with notify set calls back again.
void BaseButton::select(bool notify, bool playSound) {
  if (playSound) playClickSound();
  if (selectedBg_) selectedBg_->setVisible(true);
  if (selectBackGroundReplace_ && normalBg_) normalBg_->setVisible(false);
  if (!selectedIcon_.empty() && icon_) setFrameKeepingAnchor(icon_, selectedIcon_);
  if (label_) setLabelStyle(label_, selectedStyle_, selectedShadow_, selectedShadowColour_, 1);
  if (effect_) {
    effect_->setVisible(true);
    // A running animation is left alone: selecting again does not restart it.
    if (!selectEffectPath_.empty() && !effect_->getActionByTag(kSelectEffectActionTag)) {
      // With a total of 0 each frame lasts kEffectFrameSeconds, so ten frames loop in 0.8 seconds.
      // When no frame is found the result is null and the effect sprite is simply shown as it is.
      if (engine::RepeatForever* loop =
              ActionFactory::createRepeatForever("", selectEffectPath_, kEffectFrameSeconds, 0.0f)) {
        loop->setTag(kSelectEffectActionTag);
        effect_->runAction(loop);
      }
    }
  }
  if (notify && selectCallback_) selectCallback_();
}

// Undoes select() part by part. Stopping the tagged loop lets the next select() build a new one.
// Unlike select() it has no notify switch: the callback runs on each call.
void BaseButton::unSelect() {
  if (selectedBg_) selectedBg_->setVisible(false);
  if (selectBackGroundReplace_ && normalBg_) normalBg_->setVisible(true);
  if (!normalIcon_.empty() && icon_) setFrameKeepingAnchor(icon_, normalIcon_);
  if (label_) setLabelStyle(label_, normalStyle_, normalShadow_, normalShadowColour_, 1);
  if (effect_) {
    effect_->setVisible(false);
    effect_->stopActionByTag(kSelectEffectActionTag);
  }
  if (unselectCallback_) unselectCallback_();
}

// Affects touches alone; click() and select() called from code do not ask for this state.
void BaseButton::setEnable(bool enable) {
  if (control_) control_->setEnabled(enable);
}

void BaseButton::setBackGround(std::string normal, std::string selected) {
  if (!normal.empty()) setFrameKeepingAnchor(dynamic_cast<engine::Sprite*>(normalBg_), normal);
  if (!selected.empty()) setFrameKeepingAnchor(dynamic_cast<engine::Sprite*>(selectedBg_), selected);
}

// An empty name also replaces the stored one, and that state then leaves the icon's frame alone.
// With a selected frame but no normal one, unSelect() therefore keeps showing the selected frame.
void BaseButton::setIcon(std::string normal, std::string selected) {
  normalIcon_ = std::move(normal);
  selectedIcon_ = std::move(selected);
  if (!normalIcon_.empty() && icon_) {
    setFrameKeepingAnchor(icon_, normalIcon_);
    icon_->setVisible(true);
  }
}

// Shows the normal style at once, even on a button that is selected; the selected style appears
// with the next select().
void BaseButton::setLabelFontDefinition(engine::FontDefinition normalStyle, engine::FontDefinition selectedStyle,
                                        bool normalShadow, bool selectedShadow, engine::Color3B normalShadowColour,
                                        engine::Color3B selectedShadowColour, short shadowBlur) {
  normalStyle_ = std::move(normalStyle);
  selectedStyle_ = std::move(selectedStyle);
  normalShadow_ = normalShadow;
  selectedShadow_ = selectedShadow;
  normalShadowColour_ = normalShadowColour;
  selectedShadowColour_ = selectedShadowColour;
  if (label_) setLabelStyle(label_, normalStyle_, normalShadow_, normalShadowColour_, shadowBlur);
}

void BaseButton::setLabelImgByName(std::string frame) { setFrameKeepingAnchor(imageLabel_, frame); }

void BaseButton::setNewContentSize(const engine::Size& newSize, bool callbackOnly, LayoutCallback callback) {
  // Has to be read before the resize, which overwrites it; the callback needs both sizes to move
  // its own content.
  const engine::Size oldSize = getContentSize();
  if (!callbackOnly) baseCalculateNewSizeToShow(newSize);
  if (callback) callback(this, oldSize, newSize);
}

void BaseButton::baseCalculateNewSizeToShow(const engine::Size& newSize) {
  const engine::Size oldSize = getContentSize();
  // The qualified name calls the Node version directly, past any override; the unqualified call
  // near the end goes by the normal lookup. oldSize was taken beforehand because this line
  // replaces it.
  engine::Node::setContentSize(newSize);
  if (container_) container_->setPosition(scaled(container_->getPosition(), oldSize, newSize));
  resizeBackground(normalBg_, newSize);
  resizeBackground(selectedBg_, newSize);
  if (control_) {
    control_->setPreferredSize(newSize);
    control_->setPosition(newSize.width * 0.5f, newSize.height * 0.5f);
  }
  if (effect_) effect_->setPosition(scaled(effect_->getPosition(), oldSize, newSize));
  setContentSize(newSize);
  resetRedPointPosition(oldSize, newSize);
}

void BaseButton::setPlaySoundConfig(std::string name, int type) {
  soundName_ = std::move(name);
  soundType_ = type;
}

void BaseButton::setRedPointListenKey(const std::vector<RedPointInfo::PointType>& types) {
  if (types.empty()) return;
  RedPointInfo::RedPointLine line;
  line.types = types;
  // Captures the bare this pointer, so the line must be removed before the button is gone;
  // redPointBound_ makes the destructor do it.
  line.callback = [this](bool visible) { redPointCallBack(visible); };
  RedPointInfo* dots = RedPointInfo::instance(true);
  dots->addToControl(this, std::move(line));
  redPointBound_ = true;
  // Comes after the binding, so that the new line is already there when its state is refreshed.
  dots->refreshLine(types);
}

void BaseButton::redPointCallBack(bool visible) { setRedPointVisible(visible); }

void BaseButton::setRedPointVisible(bool visible) {
  if (redPoint_) redPoint_->setVisible(visible);
}

bool BaseButton::getRedPointIsVisible() const { return redPoint_ && redPoint_->isVisible(); }

void BaseButton::setRedPointOffsetPosition(const engine::Vec2& offset) {
  if (!redPoint_ || !redPoint_->getParent()) return;
  const engine::Size size = getContentSize();
  // With a button of 200 x 80 an offset of (10, 10) means the point (190, 70) of the button. The
  // dot lives in another node's space, hence the way through world coordinates. A later resize
  // scales the position rather than keeping the offset.
  const engine::Vec2 world = convertToWorldSpace(engine::Vec2(size.width - offset.x, size.height - offset.y));
  redPoint_->setPosition(redPoint_->getParent()->convertToNodeSpace(world));
}

void BaseButton::resetRedPointPosition(const engine::Size& oldSize, const engine::Size& newSize) {
  if (redPoint_) redPoint_->setPosition(scaled(redPoint_->getPosition(), oldSize, newSize));
}
