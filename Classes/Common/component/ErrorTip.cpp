/*
 * Builds a toast from a message and plays it: init loads the sheet, makes the background, styles
 * the label inside it and then widens the background to fit the text. runTipAction later starts
 * the sound and the movement, which BaseTip's entrance-hold-exit run carries out.
 */
#include "Common/component/ErrorTip.h"

#include "Common/LabelStyle.h"
#include "Common/UiSounds.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

constexpr int kFontSize = 40;
constexpr engine::Color3B kTextColour{214, 224, 255};
constexpr engine::Color3B kBlack{0, 0, 0};
// The caps of the background: 130 at either side, 20 at top and bottom.
constexpr float kCapX = 130.0f;
constexpr float kCapY = 20.0f;

}  // namespace

ErrorTip* ErrorTip::create(_MessageInfo* info) { return createTip<ErrorTip>(info); }

bool ErrorTip::init(_MessageInfo* info) {
  if (!BaseTip::init(info) || !info) return false;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kGeneralPurposeSheet);
  background_ = engine::NineSliceSprite::createWithSpriteFrameName(kBackgroundFrame);
  if (!background_) return false;
  const engine::Size own = background_->getOriginalSize();
  // The insets name the stretchable middle, not the caps. A frame of 400 by 100 would leave a
  // middle of 140 by 60 starting at (130, 20).
  background_->setCapInsets(engine::Rect(kCapX, kCapY, own.width - 2 * kCapX, own.height - 2 * kCapY));
  background_->setPreferredSize(own);
  // Lets the label, a child of the background, fade together with it.
  background_->setCascadeOpacityEnabled(true);
  addChild(background_);

  label_ = engine::Label::create();
  // Found by name by whoever reads the toast on screen.
  label_->setName("tipLabel");
  label_->setString(info->text);
  engine::FontDefinition style = createStrokeByArgs(kFontSize, kTextColour, true, kBlack, false);
  setLabelStyle(label_, style, true, kBlack, 1);
  label_->setHorizontalAlignment(engine::TextHAlignment::Center);
  label_->setVerticalAlignment(engine::TextVAlignment::Center);
  background_->addChild(label_);

  // Measured after the text and style are set, since both decide the width. A text 500 wide needs
  // 800, so a narrower background grows to that and keeps its height.
  const float labelWidth = label_->getContentSize().width;
  const engine::Size preferred = background_->getPreferredSize();
  if (labelWidth + kTextMargin > preferred.width) {
    background_->setPreferredSize(engine::Size(labelWidth + kTextMargin, preferred.height));
  }
  // Read again after the possible widening; the earlier size would put a long text off centre.
  const engine::Size size = background_->getContentSize();
  label_->setPosition(size.width / 2, size.height / 2);
  return true;
}

void ErrorTip::runTipAction() {
  UiSounds::current().playSystemSound(kSound, kSoundType);
  runRise();
}

void ErrorTip::runRise() { runEntranceHoldExit(engine::Vec2(0.5f, 0.45f), engine::Vec2(0.5f, 0.6f)); }
