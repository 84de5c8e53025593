/*
 * Binds the widgets of a loaded layout to members, then sizes, stacks and animates them from one
 * record. Loading comes first: it fills the member pointers and hooks the touch handler, and
 * initButton then works on whichever widgets were found. The light sweep starts from a delayed
 * call, while the signal loop starts at once. Touches run through a single handler that scales the
 * button or its parent and then informs the delegate. The masked picture is drawn once into a
 * texture during initButton, so showing it later costs no more than a plain sprite.
 */
#include "ui/Panels/hallUI/HallBattleUI/MarkButton.h"

#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTexture.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "network/SoundManager.h"

namespace {

// A release takes 0.15 s in all: 0.1 s up to the zoom scale, then 0.05 s back to 1.
constexpr float kBounceSeconds = 0.1f;
constexpr float kSettleSeconds = 0.05f;
constexpr float kShrinkSeconds = 0.05f;
constexpr float kEffectScale = 1.2f;
constexpr float kLabelBgMargin = 15.0f;

}  // namespace

MarkButton* MarkButton::showUI() {
  // The cast gives null when loading yields nothing or a node of another class, so callers have to
  // test the result.
  return dynamic_cast<MarkButton*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new MarkButtonLoader(), engine::Director::getInstance()->getWinSize()));
}

bool MarkButton::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  // A member whose name does not occur in the layout stays null, which is why the other methods
  // test each pointer before use.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_elementNode", engine::Node, elementNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_spriteNode", engine::Node, spriteNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_battleName", engine::Sprite, battleName_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_buttonBg", engine::Sprite, buttonBg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_effectSp", engine::Sprite, effectSp_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_effectSpTwo", engine::Sprite, effectSpTwo_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_button", engine::ControlButton, button_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_labelBg", engine::NineSliceSprite, labelBg_);
  return false;
}

void MarkButton::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (!button_) return;
  // The events are separate bits, 1 | 32 | 64 = 97, so one registration covers them all; the
  // handler compares for equality and so expects one bit per call.
  button_->addTargetWithActionForControlEvents(
      this, [this](engine::Object* sender, int controlEvent) { toControlButtonEvent(sender, controlEvent); },
      kTouchDown | kReleaseInside | kReleaseOutside);
}

// Meant to run once per button: it adds a picture and starts actions without removing those of an
// earlier call.
void MarkButton::initButton(const MarkButtonData& data) {
  const engine::Size size(data.width, data.height);
  const engine::Vec2 centre(data.width * 0.5f, data.height * 0.5f);
  setContentSize(size);
  if (button_) {
    button_->setPreferredSize(size);
    button_->setPosition(centre);
  }
  if (elementNode_) {
    elementNode_->setContentSize(size);
    elementNode_->setPosition(centre);
  }
  if (spriteNode_) {
    spriteNode_->setPosition(centre);
    // The local z orders set in this method rise from background 1, picture 2, label background 11
    // and name 12 to signal 20 and light 21. They rank only nodes that share a parent, so keep the
    // gaps when adding a layer.
    spriteNode_->setLocalZOrder(2);
  }
  if (buttonBg_) {
    buttonBg_->setSpriteFrame(data.backgroundFrame);
    buttonBg_->setPosition(centre);
    buttonBg_->setCenterRectNormalized(data.stretchRect);
    buttonBg_->setContentSize(size);
    buttonBg_->setLocalZOrder(1);
  }
  if (labelBg_) {
    // Only the width follows the record; the height stays as the layout made it. A button 300 wide
    // gets a label background of 300 - 2 * 15 = 270.
    labelBg_->setPreferredSize(engine::Size(data.width - 2 * kLabelBgMargin, labelBg_->getContentSize().height));
    labelBg_->setPositionX(kLabelBgMargin);
    labelBg_->setLocalZOrder(11);
  }
  if (effectSp_) {
    // The record goes into the delayed call by value.
    const MarkButtonData copy = data;
    // The delayed call keeps a plain pointer to this button, so the sprite that runs it must not
    // outlive the button.
    effectSp_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(data.firstLightDelay), engine::CallFunc::create([this, copy] { startLightLoop(copy); })}));
    effectSp_->setScale(kEffectScale);
    effectSp_->setPosition(centre);
    effectSp_->setCenterRectNormalized(data.stretchRect);
    // The scale of 1.2 comes on top of this size: on a button 300 wide the sweep is drawn 360 wide
    // and overlaps the edges by 30 on each side.
    effectSp_->setContentSize(size);
    effectSp_->setLocalZOrder(21);
  }
  if (effectSpTwo_) {
    effectSpTwo_->setPosition(centre);
    effectSpTwo_->setScale(kEffectScale);
    effectSpTwo_->setLocalZOrder(20);
  }
  if (!data.signalPattern.empty()) {
    if (engine::Animate* signal = ActionFactory::createAnimate("", data.signalPattern, kSignalFrameSeconds, 0.0f)) {
      if (effectSpTwo_) effectSpTwo_->runAction(engine::RepeatForever::create(signal));
    } else if (effectSp_) {
      effectSp_->setVisible(false);
    }
  }
  engine::Sprite* picture = nullptr;
  if (!data.maskFrame.empty()) {
    // The mask takes the button's size less the inset on both sides: 300 by 200 with an inset of 5
    // gives 290 by 190.
    picture = maskedSpriteWithSprite(data.pictureFrame, data.maskFrame, data.maskRect,
                                     engine::Size(data.width - 2.0f * data.inset, data.height - 2.0f * data.inset));
  } else {
    picture = engine::Sprite::createWithSpriteFrameName(data.pictureFrame);
  }
  if (picture && spriteNode_) {
    spriteNode_->addChild(picture);
    // A plain pointer for getPicture(); the sprite itself is kept alive by spriteNode_ as its
    // parent.
    picture_ = picture;
  }
  if (battleName_) {
    battleName_->setSpriteFrame(data.labelFrame);
    // With an inset of 5 and an offset of 20 the name stands at y = 25, centred across the width.
    battleName_->setPosition(engine::Vec2(data.width * 0.5f, static_cast<float>(data.inset + data.labelOffset)));
    battleName_->setLocalZOrder(12);
  }
}

// Each round begins with the pause, so the first sweep comes after both delays: with
// firstLightDelay 1 and lightRepeatDelay 3 it starts 4 seconds after initButton.
void MarkButton::startLightLoop(const MarkButtonData& data) {
  if (!effectSp_) return;
  engine::Animate* light = ActionFactory::createAnimate("", data.lightPattern, kLightFrameSeconds, 0.0f);
  if (!light) {
    // Without frames the sprite would stand still over the button, so it is hidden.
    effectSp_->setVisible(false);
    return;
  }
  effectSp_->runAction(
      engine::RepeatForever::create(engine::Sequence::create({engine::DelayTime::create(data.lightRepeatDelay), light})));
}

void MarkButton::bgAndImgSwitchZindex(bool front) {
  // Call this after initButton, which puts the background back to z order 1; the picture's node
  // stays at 2, between the two values used here.
  if (buttonBg_) buttonBg_->setLocalZOrder(front ? 10 : -10);
}

engine::Sprite* MarkButton::maskedSpriteWithSprite(const std::string& pictureFrame, const std::string& maskFrame,
                                                   const engine::Rect& maskRect, const engine::Size& size) {
  engine::RefPtr<engine::Sprite> picture = engine::Sprite::createWithSpriteFrameName(pictureFrame);
  if (!picture) return nullptr;
  engine::RefPtr<engine::Sprite> mask = engine::Sprite::createWithSpriteFrameName(maskFrame);
  if (!mask) return picture.get();
  mask->setCenterRectNormalized(maskRect);
  mask->setContentSize(size);
  const int width = static_cast<int>(mask->getContentSize().width * mask->getScaleX());
  const int height = static_cast<int>(mask->getContentSize().height * mask->getScaleY());
  // An inset that uses up the whole size, such as 5 on a width of 10, leaves nothing to render
  // into, so the picture is returned unmasked.
  if (width <= 0 || height <= 0) return picture.get();
  engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(width, height);
  if (!target) return picture.get();
  const engine::Vec2 centre(width * 0.5f, height * 0.5f);
  mask->setPosition(centre);
  picture->setPosition(centre);
  // The mask replaces what is in the target, alpha included. The picture is then multiplied by
  // that stored alpha and replaces the mask: a picture alpha of 0.8 over a mask alpha of 0.5 gives
  // 0.4. The mask must therefore be drawn first, and the picture, which is not resized, must cover
  // it, or the mask's own colours remain at the border.
  mask->setBlendFunc({engine::BlendFunc::kOne, engine::BlendFunc::kZero});
  picture->setBlendFunc({engine::BlendFunc::kDstAlpha, engine::BlendFunc::kZero});
  target->beginWithClear(0, 0, 0, 0);
  mask->visit(target->getRenderer());
  picture->visit(target->getRenderer());
  target->end();
  engine::Sprite* result = engine::Sprite::createWithTexture(target->getTexture());
  // The rendered image is upside down when used as a texture, so the sprite turns it back.
  if (result) result->setFlippedY(true);
  return result;
}

void MarkButton::toControlButtonEvent(engine::Object* /*sender*/, int controlEvent) {
  // A disabled button drops the event whole: no scaling, no sound and no call to the delegate.
  if (!enabled_) return;
  // Scaling the parent makes everything beside the button move with it. The bounce ends at an
  // absolute 1.0, so the scaled node is expected to rest at scale 1.
  engine::Node* scaled = parentScale_ && getParent() ? getParent() : this;
  if (controlEvent == kTouchDown) {
    scaled->runAction(engine::ScaleTo::create(kShrinkSeconds, shrinkScale_));
  } else {
    scaled->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kBounceSeconds, zoomScale_), engine::ScaleTo::create(kSettleSeconds, 1.0f)}));
    if (controlEvent == kReleaseInside) {
      SoundManager::instance(true)->playSystemSound("choice", kSoundTypeSystemPick, 0, false);
    }
  }
  // The delegate is a plain pointer, so its owner has to set it to null before the delegate goes
  // away.
  if (delegate_) delegate_->onButtonTouchEvent(this, controlEvent);
}

engine::Node* MarkButtonLoader::createNode() const { return engine::createAutoreleased<MarkButton>(); }
