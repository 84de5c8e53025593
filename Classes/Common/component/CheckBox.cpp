/*
 * Lays out a box and a label as a left and a right node and flips the ticked state on a tap. The
 * setters for mode, gap, alignment and frame names only store their values: commitSettings applies
 * the first three, setSelected the frames and the label style. onEnter calls both, so settings
 * made before the check box enters the stage need no further call, while later changes do. Sizing
 * happens in setString and placing in updateLayout, which needs a parent.
 */
#include "Common/component/CheckBox.h"

#include <algorithm>

#include "Common/LabelStyle.h"
#include "Common/LayerTouches.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "foundation/LayoutHelpers.h"
#include "foundation/NodeHelpers.h"

namespace {

constexpr int kFontSize = 30;
const engine::Color3B kTicked{255, 255, 255};
const engine::Color3B kUnticked{135, 151, 180};
const engine::Color3B kBlack{0, 0, 0};

}  // namespace

CheckBox* CheckBox::create() { return engine::createAutoreleased<CheckBox>(); }

bool CheckBox::init() {
  if (!Layer::init()) return false;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  box_ = engine::Sprite::createWithSpriteFrameName(normalImg_);
  // A missing frame gives an empty sprite, so the code below can use box_ without checks.
  if (!box_) box_ = engine::Sprite::create();
  box_->setPositionY(box_->getContentSize().height * 0.5f);
  addChild(box_);

  label_ = engine::Label::create();
  label_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  tickedStyle_ = createStrokeByArgs(kFontSize, kTicked, false, kBlack, false);
  untickedStyle_ = createStrokeByArgs(kFontSize, kUnticked, false, kBlack, false);
  // This style is provisional: onEnter restyles the label through setSelected to match the real
  // state.
  setLabelStyle(label_, tickedStyle_, false, kBlack, 1);
  addChild(label_);

  listenToLayerTouches(this, true);

  setContentSize(box_->getContentSize());
  leftNode_ = label_;
  rightNode_ = box_;
  return true;
}

// The check box has its parent by now, so the layout that updateLayout skipped earlier can be
// done.
void CheckBox::onEnter() {
  Layer::onEnter();
  setSelected(isSelect_);
  commitSettings();
}

void CheckBox::onExit() {
  engine::TouchDispatcher::getInstance().removeListenersForNode(this);
  Layer::onExit();
}

// Reads the frame names at each call, so a name set later shows at the next change of state.
void CheckBox::setBoxFrame() { box_->setSpriteFrame(isSelect_ ? selectedImg_ : normalImg_); }

void CheckBox::applyLabelStyle() {
  setLabelStyle(label_, isSelect_ ? tickedStyle_ : untickedStyle_, false, kBlack, 1);
}

void CheckBox::setSelected(bool ticked) {
  isSelect_ = ticked;
  setBoxFrame();
  applyLabelStyle();
}

void CheckBox::setCheckBoxLabelFontDefinition(engine::FontDefinition tickedStyle,
                                              engine::FontDefinition untickedStyle) {
  tickedStyle_ = std::move(tickedStyle);
  untickedStyle_ = std::move(untickedStyle);
  applyLabelStyle();
}

void CheckBox::setString(const std::string& text, bool force) {
  // commitSettings forces the update because the mode or the gap may have changed while the text
  // did not.
  if (text == text_ && !force) return;
  text_ = text;
  label_->setString(text);
  const float boxWidth = box_->getBoundingBox().size.width;
  const float labelWidth = label_->getContentSize().width;
  const float height = std::max(box_->getBoundingBox().size.height, label_->getContentSize().height);
  // With a box 40 wide, a gap of 36 and a label 100 wide, mode 2 wants 2 * 40 + 36 + 100 = 216 and
  // the other modes want 176. The height, unlike the width, is taken afresh each time.
  const float wanted = (mode_ == 2 ? 2.0f * boxWidth : boxWidth) + static_cast<float>(gap_) + labelWidth;
  setContentSize(engine::Size(std::max(getContentSize().width, wanted), height));
  updateLayout();
}

void CheckBox::commitSettings() {
  if (mode_ == 2) {
    leftNode_ = label_;
    rightNode_ = box_;
  } else {
    leftNode_ = box_;
    rightNode_ = label_;
  }
  setString(text_, true);
  updateLayout();
}

void CheckBox::layoutChildren() {
  const engine::Size size = getContentSize();
  box_->setPositionY(size.height * 0.5f);
  label_->setPositionY(box_->getPositionY());
  // Weighting by the anchor puts the left node's left edge at 0 and the right node's right edge at
  // the full width, whatever their anchors: in a width of 216, a centred box 40 wide goes to x =
  // 196.
  leftNode_->setPositionX(leftNode_->getBoundingBox().size.width * leftNode_->getAnchorPoint().x);
  rightNode_->setPositionX(size.width -
                           rightNode_->getBoundingBox().size.width * (1.0f - rightNode_->getAnchorPoint().x));
}

void CheckBox::updateLayout() {
  engine::Node* parent = getParent();
  // Without a parent not even the children are placed; onEnter makes up for it.
  if (!parent) return;
  layoutChildren();
  switch (alignment_) {
    case CheckBoxTextHAlignment_None:
    case CheckBoxTextHAlignment_Keep:
      break;
    case CheckBoxTextHAlignment_Right:
      setPositionX(parent->getContentSize().width - getContentSize().width * (1.0f - getAnchorPoint().x));
      break;
    default:
      gComponentHorizontalLayout(parent, static_cast<float>(gap_), this, nullptr);
      break;
  }
}

bool CheckBox::isTouchInside(engine::Touch* touch) const {
  if (!touch || !getParent()) return false;
  // The bounding box is in the parent's coordinates, so the touch is converted to those too.
  return getBoundingBox().containsPoint(getParent()->convertToNodeSpace(touch->getLocation()));
}

bool CheckBox::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  return isTouchInside(touch) && hasVisibleParents(this);
}

void CheckBox::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  // Checked again on release, so sliding off the check box before letting go changes nothing.
  if (!isTouchInside(touch) || !hasVisibleParents(this)) return;
  isSelect_ = !isSelect_;
  setBoxFrame();
  // The state is already flipped, so the callback can read it through getIsSelect. The extra
  // reference keeps the check box alive if the callback removes it.
  engine::RefPtr<CheckBox> keep(this);
  if (touchCallback_) touchCallback_(this);
}
