/*
 * Keeps a tick state and shows it by putting one picture on a control button's backgrounds.
 * Loading binds the button and label, takes the two pictures from the button's own backgrounds and
 * then draws the unticked state. From then on a tap flips the state, redraws and tells the
 * delegate, while setSelected called from code redraws without telling it.
 */
#include "Common/viewCorrelation/CheckBoxWithLabel.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/widgets/ControlButton.h"

namespace {

// These states all get the same picture, so pressing or disabling the button does not change what
// the box shows.
constexpr int kBoxStates[] = {engine::Control::kStateNormal, engine::Control::kStateHighlighted,
                              engine::Control::kStateSelected, engine::Control::kStateDisabled};

// Null when the button has no background for the state; setSelected then finds no picture to draw.
engine::SpriteFrame* frameOfBackground(const engine::ControlButton* button, int state) {
  const engine::NineSliceSprite* background = button->getBackgroundSpriteForState(state);
  return background ? background->getSpriteFrame() : nullptr;
}

}  // namespace

CheckBoxWithLabel::~CheckBoxWithLabel() {
  normalFrame_ = nullptr;
  selectedFrame_ = nullptr;
  text_.clear();
}

CheckBoxWithLabel* CheckBoxWithLabel::create() { return engine::createAutoreleased<CheckBoxWithLabel>(); }

CheckBoxWithLabel* CheckBoxWithLabel::createWithCCB(const engine::Size& size) {
  return dynamic_cast<CheckBoxWithLabel*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "CheckBoxWithLabel", kLayout, new CheckBoxWithLabelLoader(), size));
}

bool CheckBoxWithLabel::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                  engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_checkButton", engine::ControlButton, checkButton_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_nameLabel", engine::Label, titleLabel_);
  return false;
}

engine::LayoutControlHandler CheckBoxWithLabel::onResolveCCBCCControlSelector(engine::Object* target,
                                                                              const char* selectorName) {
  IV_LAYOUT_CONTROL_SELECTOR(this, "onClicked", &CheckBoxWithLabel::onClicked);
  return nullptr;
}

void CheckBoxWithLabel::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  if (titleLabel_) {
    titleLabel_->setOverflow(engine::Label::Overflow::Shrink);
    titleLabel_->setSystemFontName(kGameFontFile);
  }
  if (checkButton_) {
    checkButton_->setSelected(true);
    // Both pictures must be read before setSelected below, which writes the unticked picture over
    // the highlighted background as well.
    setNormalSpriteFrame(frameOfBackground(checkButton_, engine::Control::kStateNormal));
    setSelectedSpriteFrame(frameOfBackground(checkButton_, engine::Control::kStateHighlighted));
  }
  setSelected(false);
}

bool CheckBoxWithLabel::getEnable() const { return checkButton_ && checkButton_->isEnabled(); }

void CheckBoxWithLabel::setEnable(bool enable) {
  if (checkButton_) checkButton_->setEnabled(enable);
}

void CheckBoxWithLabel::setSelected(bool selected) {
  selected_ = selected;
  if (!checkButton_) return;
  // Without a frame for the wanted state the old picture stays, though selected_ and the highlight
  // still change.
  if (engine::SpriteFrame* frame = selected ? selectedFrame_.get() : normalFrame_.get()) {
    for (int state : kBoxStates) checkButton_->setBackgroundSpriteFrameForState(frame, state);
  }
  checkButton_->setHighlighted(selected);
}

void CheckBoxWithLabel::setString(const std::string& text) {
  text_ = text;
  if (titleLabel_) titleLabel_->setString(text);
}

void CheckBoxWithLabel::setNormalSpriteFrame(engine::SpriteFrame* frame) {
  // Storing a frame does not redraw the button; the new picture shows at the next setSelected.
  if (frame != normalFrame_.get()) normalFrame_ = frame;
}

void CheckBoxWithLabel::setSelectedSpriteFrame(engine::SpriteFrame* frame) {
  if (frame != selectedFrame_.get()) selectedFrame_ = frame;
}

void CheckBoxWithLabel::onClicked(engine::Object* /*sender*/, int /*controlEvent*/) {
  // The flip comes first, so the delegate already reads the new value from getSelected.
  setSelected(!getSelected());
  if (delegate_) delegate_->onCheckBoxSelectedChanged(this);
}
