/*
 * Builds a bar's child nodes once, in one of four layouts picked by style, and afterwards only
 * changes the frames, widths or visibility of those same children. initBar stores the style and
 * values, loads the sheets, lays out the children and ends in updateCurValue. That method is the
 * single place that draws a value: a new maximum or camp colour is stored first and then goes
 * through it with the value last set. maximum_ is kept above 0 because the drawing divides by it.
 */
#include "Common/component/UnitProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Common/LabelStyle.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

constexpr const char* kGeneralSheet = "panel/generalPurpose.plist";
constexpr const char* kUpdateSheet = "panel/updateResUI.plist";
constexpr const char* kProgressSheet = "panel/progressBar.plist";
constexpr const char* kCompetitionPip = "progressBarRelated/generalPurpose_competitionProgressBar%d.png";
constexpr const char* kExperiencePipBackground = "progressBarRelated/generalPurpose_exp_progressBarBg.png";
const engine::Rect kBackgroundCentre(0.2f, 0.2f, 0.4f, 0.4f);
const engine::Rect kReviveCentre(0.2f, 0.2f, 0.2f, 0.2f);
const engine::Rect kFillCentre(0.4f, 0.4f, 0.2f, 0.2f);
const engine::Rect kPipRowCentre(0.45f, 0.2f, 0.2f, 0.45f);
constexpr float kCompetitionPipInset = 2.0f;
constexpr float kExperiencePipStep = 8.0f;
constexpr float kExperienceHeight = 14.0f;
constexpr float kPipRowExtraWidth = 6.0f;
constexpr float kPipRowExtraHeight = 5.0f;
// Pips take 100 minus their index and the experience backgrounds 50 minus theirs, so up to 50 pips
// (100 down to 51) lie above the highest background, and an earlier pip lies over a later one.
constexpr int kTopZ = 100;
constexpr int kUnderZ = 50;

std::string competitionPip(int number) {
  char name[96];
  std::snprintf(name, sizeof name, kCompetitionPip, number);
  return name;
}

}  // namespace

// The new object starts with one reference. A failed set-up gives it back at once; otherwise the
// autorelease pool holds it, so the caller has to add the bar to a parent or retain it.
UnitProgressBar* UnitProgressBar::create(float maximum, float current, ProgressBarStyle style, float size,
                                         const char* labelText) {
  auto* bar = new UnitProgressBar();
  if (!bar->initBar(maximum, current, style, size, labelText)) {
    bar->release();
    return nullptr;
  }
  bar->autorelease();
  return bar;
}

// Rounding up lets a small value above 0 still light a pip: 1 of 100 over 16 pips is 0.16 and
// lights 1, 50 of 100 over 5 pips is 2.5 and lights 3. A negative value gives 0.
int UnitProgressBar::litSegments(float value, float maximum, int count) {
  if (maximum <= 0.0f) return 0;
  const float ratio = std::min(value, maximum) / maximum;
  return std::max(0, static_cast<int>(std::ceil(ratio * static_cast<float>(count))));
}

// initBar and updateCurValue both branch on this, so a style listed here gets a bar_ and no
// segments_. It reads style_, which initBar therefore sets before asking.
bool UnitProgressBar::isStretched() const {
  switch (style_) {
    case ProgressBarStyle_Blood1:
    case ProgressBarStyle_Blood2:
    case ProgressBarStyle_Revive:
    case ProgressBarStyle_Blue:
    case ProgressBarStyle_Activity:
    case ProgressBarStyle_Green:
    case ProgressBarStyle_Update:
      return true;
    default:
      return false;
  }
}

bool UnitProgressBar::initBar(float maximum, float current, ProgressBarStyle style, float size,
                              const char* labelText) {
  // The negated comparison also refuses a NaN maximum, which a plain test for 0 or less would let
  // through.
  if (!Node::init() || !(maximum > 0.0f)) return false;
  style_ = style;
  maximum_ = maximum;
  // Only here does −1 mean a full bar; updateCurValue takes −1 as an ordinary value.
  current_ = current == -1.0f ? maximum : current;
  if (labelText) labelText_ = labelText;
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  // True for 3 and for 5 to 10; styles 1, 2 and 4 use the progress sheet. The sheets go into the
  // cache before the sprites below look up their frames by name.
  if (style == ProgressBarStyle_Competition || style > ProgressBarStyle_Revive) {
    frames.addSpriteFramesWithFile(kGeneralSheet);
    frames.addSpriteFramesWithFile(kUpdateSheet);
  } else {
    frames.addSpriteFramesWithFile(kProgressSheet);
  }

  if (isStretched()) {
    background_ = engine::Sprite::createWithSpriteFrameName(getBgStyleByStyle(style));
    background_->setCenterRectNormalized(style == ProgressBarStyle_Revive ? kReviveCentre : kBackgroundCentre);
    if (size >= 0.0f) {
      backgroundWidth_ = size;
      background_->setContentSize(engine::Size(size, background_->getContentSize().height));
    } else {
      backgroundWidth_ = background_->getContentSize().width;
    }
    addChild(background_);
    bar_ = engine::Sprite::createWithSpriteFrameName(getBarStyleByStyle(maximum_, current_, style));
    bar_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    bar_->setCenterRectNormalized(kFillCentre);
    const engine::Size back = background_->getContentSize();
    const float barHeight = bar_->getContentSize().height;
    // The gap above and below the fill is reused at its left and right ends. With a 200 by 20
    // background and a fill 12 high the margin is 4, the fill's lower left corner sits at (-96,
    // -6) and its full width is 192.
    const float margin = (back.height - barHeight) / 2.0f;
    bar_->setPosition(margin - back.width / 2.0f, margin - back.height / 2.0f);
    fullWidth_ = back.width - 2.0f * margin;
    fillSize_ = engine::Size(back.width - 2.0f * margin, barHeight);
    addChild(bar_);
    setContentSize(back);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The children are laid out around the node's origin, so ignoring the anchor makes the bar's
    // position its middle.
    setIgnoreAnchorPointForPosition(true);
  } else if (style == ProgressBarStyle_Competition) {
    background_ = engine::Sprite::createWithSpriteFrameName(getBgStyleByStyle(style));
    background_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    addChild(background_);
    segmentCount_ = static_cast<int16_t>(size);
    float x = kCompetitionPipInset;
    for (int index = 0; index < segmentCount_; ++index) {
      engine::Sprite* pip = engine::Sprite::createWithSpriteFrameName(competitionPip(index + 1));
      pip->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
      pip->setPosition(x, kCompetitionPipInset);
      addChild(pip, kTopZ - index);
      segments_.push_back(pip);
      x += pip->getContentSize().width + kCompetitionPipInset;
    }
    setContentSize(background_->getContentSize());
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    setIgnoreAnchorPointForPosition(false);
  } else if (style == ProgressBarStyle_Experience) {
    segmentCount_ = static_cast<int16_t>(size);
    background_ = engine::Sprite::createWithSpriteFrameName(kTransparentFrame);
    background_->setCenterRectNormalized(kPipRowCentre);
    background_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    background_->setContentSize(engine::Size(
        background_->getContentSize().width + kExperiencePipStep * segmentCount_, kExperienceHeight));
    addChild(background_);
    for (int index = 0; index < segmentCount_; ++index) {
      // The pips stand 8 apart from x = 8, so the third, index 2, is at 24; a pip and its
      // background share the point.
      const engine::Vec2 at(kExperiencePipStep + kExperiencePipStep * index, kExperienceHeight / 2.0f);
      engine::Sprite* under = engine::Sprite::createWithSpriteFrameName(kExperiencePipBackground);
      under->setPosition(at);
      addChild(under, kUnderZ - index);
      engine::Sprite* pip = engine::Sprite::createWithSpriteFrameName(getBarStyleByStyle(maximum_, 0.0f, style));
      pip->setPosition(at);
      addChild(pip, kTopZ - index);
      segments_.push_back(pip);
    }
    setContentSize(background_->getContentSize());
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
  } else if (style == ProgressBarStyle_Pips) {
    segmentCount_ = static_cast<int16_t>(size);
    const std::string pipFrame = getBarStyleByStyle(maximum_, 0.0f, style);
    // This sprite is only read for the pip's size and is never added as a child; the row's
    // background has to be sized before the pips are placed.
    engine::Sprite* measure = engine::Sprite::createWithSpriteFrameName(pipFrame);
    const float pipWidth = measure->getContentSize().width;
    const float pipHeight = measure->getContentSize().height;
    background_ = engine::Sprite::createWithSpriteFrameName(getBgStyleByStyle(style));
    background_->setCenterRectNormalized(kPipRowCentre);
    background_->setContentSize(engine::Size(std::floor(size * pipWidth + kPipRowExtraWidth),
                                             pipHeight + kPipRowExtraHeight));
    addChild(background_);
    // x is the middle of the first pip. Ten pips 12 wide give a background of 126, so x starts at
    // 3 - 63 + 6 = -54 and the last pip lands at 54, which centres the row.
    float x = kPipRowExtraWidth / 2.0f - background_->getContentSize().width / 2.0f + pipWidth / 2.0f;
    for (int index = 0; index < segmentCount_; ++index) {
      engine::Sprite* pip = engine::Sprite::createWithSpriteFrameName(pipFrame);
      pip->setPosition(x, 0.0f);
      addChild(pip);
      segments_.push_back(pip);
      x += pipWidth;
    }
    setContentSize(background_->getContentSize());
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
  }
  // The given text only decides whether there is a label; it is never shown, since updateCurValue
  // writes the two numbers.
  if (!labelText_.empty()) {
    valueLabel_ = engine::Label::create();
    valueLabel_->setPosition(0.0f, 0.0f);
    addChild(valueLabel_);
  }
  // Comes last because it needs the children, the label and fullWidth_ in place.
  updateCurValue(current_);
  return true;
}

void UnitProgressBar::updateCurValue(float current) {
  current_ = current;
  if (isStretched() && bar_) {
    const float ratio = std::min(current, maximum_) / maximum_;
    const std::string frame = getBarStyleByStyle(maximum_, current, style_);
    // A frame missing from the cache leaves the present picture in place; the width below is set
    // either way.
    if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)) bar_->setSpriteFrame(frame);
    // Set after the frame, so the width left standing is the ratio's: 30 of 120 with a full width
    // of 192 gives 48.
    bar_->setContentSize(engine::Size(ratio * fullWidth_, fillSize_.height));
  } else if (style_ == ProgressBarStyle_Competition || style_ == ProgressBarStyle_Experience) {
    const int lit = litSegments(current, maximum_, segmentCount_);
    for (int index = 0; index < static_cast<int>(segments_.size()); ++index) {
      if (index >= lit) {
        segments_[index]->setSpriteFrame(kTransparentFrame);
      } else if (style_ == ProgressBarStyle_Competition) {
        // The colour follows the pip's own number against the maximum, not the current value. With
        // a maximum of 10, pips 1 to 3 take frame 1, 4 to 6 frame 2 and 7 upward frame 3, whatever
        // the value.
        segments_[index]->setSpriteFrame(getBarStyleByStyle(maximum_, static_cast<float>(index + 1), style_));
      } else {
        segments_[index]->setSpriteFrame(getBarStyleByStyle(maximum_, current, style_));
      }
    }
  } else if (style_ == ProgressBarStyle_Pips) {
    const int lit = litSegments(current, maximum_, segmentCount_);
    for (int index = 0; index < static_cast<int>(segments_.size()); ++index) segments_[index]->setVisible(index < lit);
  }
  if (valueLabel_) {
    char text[64];
    // Prints the uncapped value rounded to a whole number: 49.6 of 100 reads 50/100.
    std::snprintf(text, sizeof text, "%.0f/%.0f", static_cast<double>(current), static_cast<double>(maximum_));
    valueLabel_->setString(text);
  }
}

void UnitProgressBar::updateMaxValue(float maximum) {
  // A maximum that is not above 0 would divide by nothing: it is kept out.
  if (!(maximum > 0.0f)) return;
  // The current value stays, so raising the maximum from 100 to 200 at 50 shrinks the fill from a
  // half to a quarter.
  maximum_ = maximum;
  updateCurValue(current_);
}

// The flag is read only while a fill frame is chosen, so it takes the redraw to show. Styles other
// than 1 and 2 have frames that do not depend on it.
void UnitProgressBar::setBarColorWithCamp(bool ownCamp) {
  if (style_ == ProgressBarStyle_Competition) return;
  ownCamp_ = ownCamp;
  updateCurValue(current_);
}

void UnitProgressBar::setLabelFontDefinition(engine::FontDefinition definition, bool shadow,
                                             engine::Color3B shadowColour) {
  if (valueLabel_) setLabelStyle(valueLabel_, definition, shadow, shadowColour, 1);
}

// Replaces the label's position, counted from the bar's origin, and does not add to the earlier
// one.
void UnitProgressBar::setLabelOffsetPos(const engine::Vec2& offset) {
  if (valueLabel_) valueLabel_->setPosition(offset);
}

std::string UnitProgressBar::getBarStyleByStyle(float maximum, float current, ProgressBarStyle style) const {
  switch (style) {
    case ProgressBarStyle_Competition: {
      const float ratio = current / maximum;
      // 3 serves ratios from 0.7 up and is also what a ratio of 0 or below gets. The redraw passes
      // pip numbers from 1, so its ratios are above 0.
      int number = 3;
      if (ratio > 0.0f && ratio < 0.35f) {
        number = 1;
      } else if (ratio >= 0.35f && ratio < 0.7f) {
        number = 2;
      }
      return competitionPip(number);
    }
    case ProgressBarStyle_Revive:
      return "componentSkin/component_building_revive_bar.png";
    case ProgressBarStyle_Experience:
      return "progressBarRelated/generalPurpose_exp_progressBar.png";
    case ProgressBarStyle_Pips:
      return "progressBarRelated/generalPurpose_progressBar2.png";
    case ProgressBarStyle_Blue:
      return "progressBarRelated/generalPurpose_progress_bar_blue.png";
    case ProgressBarStyle_Activity:
      return "progressBarRelated/generalPurpose_activeProgressBar.png";
    case ProgressBarStyle_Green:
      return "progressBarRelated/generalPurpose_progress_bar_green.png";
    case ProgressBarStyle_Update:
      return "updateRes_progress_light.png";
    default: {
      // Styles 1 and 2 end here: own camp with style 2 gives component_hp_PROG_blue_2.png.
      char name[96];
      std::snprintf(name, sizeof name, "componentSkin/component_hp_PROG_%s_%d.png", ownCamp_ ? "blue" : "red",
                    static_cast<int>(style));
      return name;
    }
  }
}

std::string UnitProgressBar::getBgStyleByStyle(ProgressBarStyle style) {
  switch (style) {
    case ProgressBarStyle_Blood1:
    case ProgressBarStyle_Blood2: {
      char name[96];
      std::snprintf(name, sizeof name, "componentSkin/component_hp_PROG_Bg_%d.png", static_cast<int>(style));
      return name;
    }
    case ProgressBarStyle_Competition:
      return "progressBarRelated/generalPurpose_competitionProgressBg.png";
    case ProgressBarStyle_Revive:
      return "componentSkin/component_building_revive_bg.png";
    case ProgressBarStyle_Experience:
      return kTransparentFrame;
    case ProgressBarStyle_Pips:
      return "progressBarRelated/generalPurpose_progressBarBg.png";
    case ProgressBarStyle_Blue:
    case ProgressBarStyle_Green:
      return "progressBarRelated/generalPurpose_progress_bg.png";
    case ProgressBarStyle_Activity:
      return "progressBarRelated/generalPurpose_activeProgressBg.png";
    case ProgressBarStyle_Update:
      return "updateRes_progress_bg.png";
    default:
      return "";
  }
}
