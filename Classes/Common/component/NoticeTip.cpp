/*
 * Builds a notice from its message info and enters with the inherited upper entrance. init loads
 * both sheets before any frame is looked up by name, then hangs frame, head, optional icon and
 * label on one background, so they move with it. The label is measured last, because its width
 * decides whether the background grows.
 */
#include "Common/component/NoticeTip.h"

#include <cstdio>
#include <string>

#include "Common/component/TipColours.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

constexpr float kFontSize = 30.0f;
constexpr engine::Color4B kTextColour{224, 224, 224, 255};
const engine::Rect kCapInsets(156, 30, 30, 30);
const engine::Size kPreferredSize(360, 93);

// Fills the pattern's integer, so "icon/%d.png" with 7 gives "icon/7.png"; a result over 63
// characters is cut.
std::string numberedFrame(const char* pattern, int number) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, number);
  return name;
}

}  // namespace

NoticeTip* NoticeTip::create(_MessageInfo* info) { return createTip<NoticeTip>(info); }

bool NoticeTip::init(_MessageInfo* info) {
  if (!BaseTip::init(info) || !info) return false;
  auto& frames = engine::SpriteFrameCache::getInstance();
  frames.addSpriteFramesWithFile(kMessageTipSheet);
  frames.addSpriteFramesWithFile(kGeneralPurposeSheet);

  background_ = engine::NineSliceSprite::createWithSpriteFrameName(kBackgroundFrame, kCapInsets);
  if (!background_) return false;
  // Read before the preferred size is set: the icon's height and the widening test below use the
  // picture's own size.
  const engine::Size own = background_->getOriginalSize();
  background_->setPreferredSize(kPreferredSize);
  background_->setCascadeOpacityEnabled(true);
  addChild(background_);

  engine::Sprite* playerFrame = engine::Sprite::createWithSpriteFrameName(kPlayerFrame);
  engine::Sprite* head = engine::Sprite::createWithSpriteFrameName(numberedFrame(kHeadFramePattern, info->imageId));
  if (!playerFrame || !head) return false;
  playerFrame->setColor(info->color);
  playerFrame->setPosition(46, 47);
  head->setPosition(47, 47);
  background_->addChild(playerFrame);
  background_->addChild(head);

  // An id below 1 leaves icon_ null, which later picks the label's x; a valid id without a frame
  // fails the whole tip.
  if (info->iconId >= 1) {
    icon_ = engine::Sprite::createWithSpriteFrameName(numberedFrame(kIconFramePattern, info->iconId));
    if (!icon_) return false;
    icon_->setPosition(137, own.height / 2);
    background_->addChild(icon_);
  }

  label_ = engine::Label::create();
  label_->setSystemFontName(tipcolours::kSystemFont);
  label_->setSystemFontSize(kFontSize);
  label_->setString(info->text);
  label_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  label_->setTextColor(kTextColour);
  background_->addChild(label_);

  // Without an icon left is 157, so a label 250 wide asks for a width of 407 if the picture itself
  // is narrower than that.
  const float left = kLeftPart + (icon_ ? icon_->getContentSize().width : 0.0f);
  const float labelWidth = label_->getContentSize().width;
  if (labelWidth > own.width - left) {
    background_->setPreferredSize(engine::Size(left + labelWidth, background_->getPreferredSize().height));
  }
  label_->setPosition(icon_ ? kLabelXWithIcon : kLabelXWithoutIcon, background_->getContentSize().height / 2);
  return true;
}

void NoticeTip::runTipAction() { runUpperEntrance(); }
