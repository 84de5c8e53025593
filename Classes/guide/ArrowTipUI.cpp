/*
 * Shows a pointer at a screen position: a light circle, an arrow line with a text box, an optional
 * dimmer and an optional tap area. onNodeLoaded builds the parts that the layout lacks and
 * remembers where the layout put the box. A caller then sets the text, moves the pointer and calls
 * commitSetting, which sizes the box to the text and flips the parts by screen quadrant;
 * gotoNodePos does the last two together.
 */
#include "guide/ArrowTipUI.h"

#include <cmath>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/DragonBonesSprite.h"
#include "engine/base/Director.h"
#include "engine/clipping/ClippingNode.h"
#include "engine/draw/LayerColor.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/render/Color4B.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "guide/GuideArt.h"

namespace {
constexpr const char* kCircleAnimation = "chuxian";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kOutline(0, 147, 255);
const engine::Color3B kBlack(0, 0, 0);
}  // namespace

ArrowTipUI* ArrowTipUI::showUI() { return loadLayout<ArrowTipUI, ArrowTipUILoader>("ArrowTipUI", kLayout); }

bool ArrowTipUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_linkNode", engine::Node, m_linkNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tipLabelNode", engine::Node, m_tipLabelNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tipLine", engine::NineSliceSprite, m_tipLine);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_clickBtn", engine::ControlButton, m_clickBtn);
  return false;
}

void ArrowTipUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  guideart::loadSheet();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // The dimmer: black everywhere but the hole of the mask picture at the point.
  mask_ = engine::ClippingNode::create(guideart::sprite("guideMask.png"));
  // Inverted, the dimmer is drawn where the mask picture is not; the alpha threshold decides which
  // of its pixels count as the hole.
  mask_->setInverted(true);
  mask_->setAlphaThreshold(0.2f);
  // Twice the window in size and centred on the pointer, the layer still covers the screen when
  // the pointer stands at an edge. In a window 1000 wide it reaches 1000 to either side. Alpha 102
  // of 255 is 40 percent black.
  engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 102), window.width * 2.0f,
                                                       window.height * 2.0f);
  dim->setPosition(engine::Vec2(-window.width, -window.height));
  mask_->addChild(dim);
  mask_->setVisible(false);
  addChild(mask_, -5);

  circle_ = DragonBonesSprite::create("panel/guideLightCircle/mbdianji_ske.json",
                                      "panel/guideLightCircle/mbdianji_tex.json", "MovieClip", "mbdianji",
                                      kCircleAnimation);
  if (circle_) {
    circle_->setScale(1.0f);
    circle_->setTag(kCircleTag);
    addChild(circle_, -4);
  }
  // Kept from the layout because commitSetting derives the label's place from it on each call.
  if (m_tipLabelNode) boxPosition_ = m_tipLabelNode->getPosition();
  tipLabel_ = engine::Label::create();
  engine::FontDefinition style = createStrokeByArgs(36, kWhite, true, kOutline, false);
  setLabelStyle(tipLabel_, style, true, kBlack, 1);
  tipLabel_->setHorizontalAlignment(engine::TextHAlignment::Center);
  tipLabel_->setVerticalAlignment(engine::TextVAlignment::Center);
  addChild(tipLabel_);
  if (m_clickBtn) {
    // Stays hidden until setClickFunc receives an action, so the area takes no taps before that.
    m_clickBtn->setVisible(false);
    m_clickBtn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onButtonClicked(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
}

void ArrowTipUI::setTip(const std::string& text) {
  if (tipLabel_) {
    tipLabel_->setString(text);
    tipLabel_->setVisible(!text.empty());
  }
  if (m_linkNode) m_linkNode->setVisible(!text.empty());
  // Because of this, setMask(true) has to come after setTip.
  setMask(false);
}

void ArrowTipUI::setMask(bool shown) {
  if (mask_) mask_->setVisible(shown);
}

void ArrowTipUI::setClickFunc(std::function<void()> action) {
  clickFunc_ = std::move(action);
  if (m_clickBtn) m_clickBtn->setVisible(static_cast<bool>(clickFunc_));
}

void ArrowTipUI::onButtonClicked(engine::Object*, int) {
  // A caller can get here without the button, as BattleGuide::tapArrow does, so there may be no
  // action.
  if (!clickFunc_) return;
  // The action may replace itself: it runs from a copy.
  const std::function<void()> action = clickFunc_;
  action();
}

void ArrowTipUI::gotoNodePos(engine::Node* node) {
  if (!node) return;
  const engine::Size size = node->getContentSize();
  // The world point is set as the own position unconverted, so the parent's space must coincide
  // with world space.
  setPosition(node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f)));
  commitSetting();
}

void ArrowTipUI::setPosition(const engine::Vec2& position) {
  // Measured before the base class moves the node. Small moves do not restart the animation: a
  // step of (6, 8) is exactly 10 long and does not replay it.
  const engine::Vec2 step = position - getPosition();
  if (circle_ && circle_->getArmatureDisplay() && std::sqrt(step.x * step.x + step.y * step.y) > kReplayDistance) {
    circle_->getArmatureDisplay()->play(kCircleAnimation, -1);  // with the animation's own play count
  }
  GuideElementBase::setPosition(position);
}

// Has to follow each change of text or position, since the box width comes from the label and the
// flips from the point. A label 300 wide gives a box of 340 and a line of 440; one 200 wide keeps
// the minimum of 250.
void ArrowTipUI::commitSetting() {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Vec2 point = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
  float boxWidth = kBoxWidth;
  if (tipLabel_ && tipLabel_->getContentSize().width + kLabelMargin > kBoxWidth) {
    boxWidth = tipLabel_->getContentSize().width + kLabelMargin;
  }
  if (m_tipLabelNode) m_tipLabelNode->setContentSize(engine::Size(boxWidth, kBoxHeight));
  if (m_tipLine) {
    m_tipLine->setPreferredSize(engine::Size(boxWidth + kLineOverBox, m_tipLine->getPreferredSize().height));
  }
  const bool left = point.x < window.width * 0.5f;
  const bool lower = point.y < window.height * 0.5f;
  if (m_linkNode) m_linkNode->setScaleX(left ? -1.0f : 1.0f);
  // The label is a child of the pointer itself and is moved instead of scaled, so its text is not
  // mirrored. With a stored x of 100 and a box of 250 it stands at -25 in the right half and at 25
  // in the left.
  if (tipLabel_) tipLabel_->setPositionX(left ? boxWidth * 0.5f - boxPosition_.x : boxPosition_.x - boxWidth * 0.5f);
  if (m_linkNode) m_linkNode->setScaleY(lower ? -1.0f : 1.0f);
  if (m_tipLabelNode) m_tipLabelNode->setScaleY(lower ? -1.0f : 1.0f);
  // The stored y changes sign in the lower half, while half the box height is added in both cases.
  if (tipLabel_) tipLabel_->setPositionY(lower ? kBoxHeight * 0.5f - boxPosition_.y : boxPosition_.y + kBoxHeight * 0.5f);
}
