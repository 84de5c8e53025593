/*
 * Shows a clock icon with a formatted duration beside it. init prepares only the style; the
 * children are built the first time onEnter runs, and setTime has an effect only after that. Later
 * entries keep the children, apply the current style again and repeat the layout.
 */
#include "Common/component/TimeLabel.h"

#include "Common/LabelStyle.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/LayoutHelpers.h"
#include "foundation/TimeUtils.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr int kFontSize = 28;

}  // namespace

TimeLabel* TimeLabel::create() {
  auto* label = new TimeLabel();
  if (!label->init()) {
    label->release();
    return nullptr;
  }
  label->autorelease();
  return label;
}

bool TimeLabel::init() {
  if (!Layer::init()) return false;
  style_ = createStrokeByArgs(kFontSize, kWhite, false, kBlack, false);
  return true;
}

void TimeLabel::setAlignStyle(engine::TextHAlignment horizontal, engine::TextVAlignment vertical) {
  horizontalAlignment_ = static_cast<int32_t>(horizontal);
  verticalAlignment_ = static_cast<int32_t>(vertical);
}

void TimeLabel::onEnter() {
  Layer::onEnter();
  engine::FontDefinition style = style_;
  // Changed on the local copy, so the alignment in style_ stays as the caller set it.
  style.alignment = engine::TextHAlignment::Left;
  if (clockIcon_) {
    // Built on the first entry; a later one only restyles the text.
    setLabelStyle(timeText_, style, false, kBlack, 1);
    gComponentFollowLayout(clockIcon_, 0.0f, 0, timeText_, nullptr);
    return;
  }
  // The sheet has to be loaded before the icon is looked up in it by frame name.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  const float middle = getContentSize().height * 0.5f;
  clockIcon_ = engine::Sprite::createWithSpriteFrameName(kClockFrame);
  // An empty sprite stands in for a missing frame. The lines below use the icon at once, and a
  // non-null icon is also what marks the children as built.
  if (!clockIcon_) clockIcon_ = engine::Sprite::create();
  clockIcon_->setScale(kIconScale);
  clockIcon_->setPosition(clockIcon_->getContentSize().width * 0.5f, middle);
  addChild(clockIcon_);
  timeText_ = engine::Label::create();
  setLabelStyle(timeText_, style, false, kBlack, 1);
  // Anchored at its left middle, so a longer time grows to the right and its start stays by the
  // icon.
  timeText_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  timeText_->setPositionY(middle);
  addChild(timeText_);
  gComponentFollowLayout(clockIcon_, 0.0f, 0, timeText_, nullptr);
}

void TimeLabel::setTime(int seconds) {
  // The seconds are not stored, so a time given too early has to be set again after the first
  // entry.
  if (!timeText_) return;
  timeText_->setString(TimeUtils::Util_getTimeToDayHourMinSec(seconds));
}
