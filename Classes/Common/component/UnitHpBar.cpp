/*
 * Draws a unit's health either as one stretching fill or as a row of pips, chosen by the style
 * given at creation. initBar builds the sprites and records the fill's full width, then
 * updateCurValue sets the picture for the starting value. Changes of value, maximum or camp all
 * pass through updateCurValue, so the frames and the width are decided in one place. The maximum
 * is kept above zero because it is the divisor.
 */
#include "Common/component/UnitHpBar.h"

#include <algorithm>

#include "Common/component/UnitProgressBar.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

const engine::Rect kBackgroundInsets(4.0f, 4.0f, 4.0f, 4.0f);
const engine::Rect kFillInsets(1.0f, 0.0f, 1.0f, 0.0f);
constexpr float kFirstPipInset = 13.0f;
constexpr float kPipStep = 14.5f;
constexpr int kTopZ = 100;

}  // namespace

UnitHpBar* UnitHpBar::create(float maximum, float current, ProgressBarStyle style, float width, const char* folder) {
  auto* bar = new UnitHpBar();
  if (!bar->initBar(maximum, current, style, width, folder)) {
    bar->release();
    return nullptr;
  }
  bar->autorelease();
  return bar;
}

std::string UnitHpBar::frame(const std::string& name) const { return folder_ + "/append/" + name; }

bool UnitHpBar::initBar(float maximum, float current, ProgressBarStyle style, float width, const char* folder) {
  if (!Node::init()) return false;
  folder_ = folder ? folder : "";
  // Written as a negated comparison so that a NaN maximum is refused along with zero and negative
  // ones.
  if (!(maximum > 0.0f)) return false;
  style_ = style;
  maximum_ = maximum;
  // Exactly -1 means a full bar.
  current_ = current == -1.0f ? maximum : current;
  if (style == ProgressBarStyle_Blood1 || style == ProgressBarStyle_Blood2) {
    background_ = engine::NineSliceSprite::createWithSpriteFrameName(frame("hp_bg.png"), kBackgroundInsets);
    // A negative width keeps the background frame's own width.
    if (width >= 0.0f) {
      background_->setContentSize(engine::Size(width, background_->getContentSize().height));
    }
    backgroundWidth_ = background_->getContentSize().width;
    background_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    addChild(background_);
    bar_ = engine::NineSliceSprite::createWithSpriteFrameName(getBarStyleByStyle(maximum_, current_, style),
                                                              kFillInsets);
    bar_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    const engine::Size back = background_->getContentSize();
    const float barHeight = bar_->getContentSize().height;
    // The gap above and below the fill is used at its ends too: a background 60 by 10 with a fill
    // 6 high gives a margin of 2 and a full width of 56.
    const float margin = (back.height - barHeight) / 2.0f;
    bar_->setPosition(margin, back.height / 2.0f);
    fullWidth_ = back.width - 2.0f * margin;
    fillSize_ = engine::Size(back.width - 2.0f * margin, barHeight);
    addChild(bar_);
    setContentSize(back);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
  } else if (style == ProgressBarStyle_Pips) {
    segmentCount_ = kPipCount;
    background_ = engine::NineSliceSprite::createWithSpriteFrameName(frame("hp_bg.png"));
    addChild(background_);
    // Pips are placed around the node's origin. For a background 100 wide the first is at 13 - 50
    // + 14.5 = -22.5 and the second at -8.
    float x = kFirstPipInset - background_->getContentSize().width / 2.0f + kPipStep;
    for (int index = 0; index < segmentCount_; ++index) {
      engine::NineSliceSprite* pip = engine::NineSliceSprite::createWithSpriteFrameName(frame("hp1.png"));
      pip->setPosition(x, 0.0f);
      // The z order falls with the index, so an earlier pip covers the next one where they
      // overlap.
      addChild(pip, kTopZ - index);
      segments_.push_back(pip);
      x += kPipStep;
    }
    setContentSize(background_->getContentSize());
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
  }
  // Needs the style, maximum and sprites from above; it lights the pips or sizes the fill for the
  // first time.
  updateCurValue(current_);
  setCascadeOpacityEnabled(true);
  return true;
}

void UnitHpBar::updateCurValue(float current) {
  // Stored uncapped: 150 of 100 draws a full bar, and raising the maximum to 200 later draws three
  // quarters.
  current_ = current;
  if (style_ == ProgressBarStyle_Pips) {
    const int lit = UnitProgressBar::litSegments(current, maximum_, segmentCount_);
    const std::string litFrame = getBarStyleByStyle(maximum_, current, style_);
    const std::string unlitFrame = frame("hp0.png");
    for (int index = 0; index < static_cast<int>(segments_.size()); ++index) {
      segments_[index]->setSpriteFrame(index < lit ? litFrame : unlitFrame);
    }
  } else if (bar_) {
    const float ratio = std::min(current, maximum_) / maximum_;
    const std::string fill = getBarStyleByStyle(maximum_, current, style_);
    // A fill frame missing from the cache leaves the old picture in place, while the width still
    // follows the value.
    if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(fill)) bar_->setSpriteFrame(fill);
    // With a full width of 56, a value of 30 out of 120 gives a fill 14 wide.
    bar_->setContentSize(engine::Size(ratio * fullWidth_, fillSize_.height));
  }
}

void UnitHpBar::updateMaxValue(float maximum) {
  if (!(maximum > 0.0f)) return;
  maximum_ = maximum;
  updateCurValue(current_);
}

void UnitHpBar::setBarColorWithCamp(bool ownCamp) {
  ownCamp_ = ownCamp;
  // The camp affects which frame is picked, so the bar is redrawn with its unchanged value.
  updateCurValue(current_);
}

std::string UnitHpBar::getBarStyleByStyle(float maximum, float current, ProgressBarStyle style) const {
  switch (style) {
    case ProgressBarStyle_Revive:
      return frame("hp_revive_bar.png");
    case ProgressBarStyle_Pips: {
      // Another camp's pips use one frame at any health. For the own camp 25 of 100 gives hp3.png,
      // 50 gives hp2.png and 75 gives hp1.png.
      if (!ownCamp_) return frame("hp3.png");
      const float ratio = current / maximum;
      if (ratio > 0.0f && ratio < 0.3f) return frame("hp3.png");
      if (ratio >= 0.3f && ratio < 0.6f) return frame("hp2.png");
      return frame("hp1.png");
    }
    default:
      return frame(ownCamp_ ? "hp1.png" : "hp2.png");
  }
}
